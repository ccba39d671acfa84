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
//
// While the entries' first read runs aside, a role the lists name an installed default for is
// answered at once; one whose answer needs every entry (the entries that open its type, its
// category) is not known yet, and `answerNow` says so instead of waiting.
class ApplicationRoles {
public:
    ApplicationRoles(DesktopEntries& entries, platform::DefaultHandlers& handlers)
        : entries_(entries), handlers_(handlers)
    { }

    // The desktop-file id of the entry that plays the role of `bundleIdentifier`; waits for the
    // entries' first read when the answer needs every entry.
    std::optional<QString> desktopId(const QString& bundleIdentifier);
    struct Answer {
        std::optional<QString> desktopId;
        bool known = true; // false: it needs every entry, and their first read is not in
    };
    // The same answer, or that it is not known yet; never waits.
    Answer answerNow(const QString& bundleIdentifier);
    // A tool that ships with a library rather than an application of its own.
    static bool isLibraryTool(const DesktopEntry& entry);

private:
    // The installed entry of that id, when it may play a role.
    const DesktopEntry* playable(const QString& id);
    std::optional<QString> firstInCategories(const QStringList& categories);
    Answer answer(const QString& bundleIdentifier, bool wait);

    DesktopEntries& entries_;
    platform::DefaultHandlers& handlers_;
};

} // namespace deze::native
