#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::platform {
class DefaultHandlers;
}

namespace deze::native {

class DesktopEntries;
struct DesktopEntry;

// Stored settings name the other platform's applications by bundle identifier ("com.apple.Safari",
// "com.apple.Terminal", …). Here each stands for the application that plays its role: the
// desktop's default for its kind of file or link (and those the desktop would open it with
// next), else the first entry of its category, else one of the well-known programs. An entry
// hidden from menus (NoDisplay) or a library's tool (ImageMagick's viewer) plays no role. An
// identifier with no role here (Shortcuts), or whose role nothing installed plays, has none.
class ApplicationRoles {
public:
    ApplicationRoles(DesktopEntries& entries, platform::DefaultHandlers& handlers)
        : entries_(entries), handlers_(handlers)
    { }

    // The desktop-file id of the entry that plays the role of `bundleIdentifier`.
    std::optional<QString> desktopId(const QString& bundleIdentifier);
    // A tool that ships with a library rather than an application of its own.
    static bool isLibraryTool(const DesktopEntry& entry);

private:
    // The installed entry of that id, when it may play a role.
    const DesktopEntry* playable(const QString& id);
    std::optional<QString> firstInCategories(const QStringList& categories);

    DesktopEntries& entries_;
    platform::DefaultHandlers& handlers_;
};

} // namespace deze::native
