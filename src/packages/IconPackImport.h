#pragma once

// The icon pack of a ".qpak" package installed (asking about a pack of the same name and about
// the version), then offered for use, with or without its colours as the default colours. Main
// thread; every question is a modal alert.

#include <QString>
#include <QUrl>

#include <optional>

namespace deze::appearance {
class IconPacks;
}
namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::packages {

class IconPackImport {
public:
    struct Services {
        shell::Alerts& alerts;
        shell::FileDialogs& fileDialogs;
        appearance::IconPacks& iconPacks;
        QString presetsFolder;
    };

    explicit IconPackImport(Services services) : services_(std::move(services)) { }

    // Reports its own failures ("Icon Pack"); a cancel anywhere ends it without a word. No file:
    // the open panel. True when the pack is installed (or the installed one of its name kept).
    // `versionConfirmed`: the package's version question was put already (a combined import).
    bool importIconPackFile(
        const std::optional<QUrl>& file, bool alreadyConfirmed, bool versionConfirmed = false);
    // Applies the installed pack, asking whether its colours become the default ones; true when
    // it was applied.
    bool confirmApplyPackageColors(const QString& packName);

    // A local file whose extension, in any case, is "qpak".
    static bool isIconPackFile(const QUrl& file);

private:
    void reportFailure(const QString& message);
    Services services_;
};

} // namespace deze::packages
