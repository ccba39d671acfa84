#pragma once

#include <QString>

#include <optional>

namespace deze::platform {
class DefaultHandlers;
}

namespace deze::native {

class DesktopEntries;

// Stored settings name the other platform's applications by bundle identifier ("com.apple.Safari",
// "com.apple.Terminal", …). Here each stands for the application that plays its role: the user's
// default for a kind of file or link, the first entry of a category, or one of a few known
// entries. An identifier with no role here (Shortcuts), or whose role nothing installed plays,
// has none.
class ApplicationRoles {
public:
    ApplicationRoles(DesktopEntries& entries, platform::DefaultHandlers& handlers)
        : entries_(entries), handlers_(handlers)
    { }

    // The desktop-file id of the entry that plays the role of `bundleIdentifier`.
    std::optional<QString> desktopId(const QString& bundleIdentifier);

private:
    std::optional<QString> firstInCategories(std::initializer_list<QStringView> categories);
    std::optional<QString> firstInstalled(std::initializer_list<QStringView> ids);

    DesktopEntries& entries_;
    platform::DefaultHandlers& handlers_;
};

} // namespace deze::native
