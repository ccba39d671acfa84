#pragma once

// The entries into a package or preset import from anywhere in the program: a ".qpak" package or
// a ".deze" preset, chosen in an open panel when none is given; a failure is shown as "Settings
// Transfer Failed". Main thread.

#include <QUrl>

#include <functional>
#include <optional>

namespace deze::shell {
class Alerts;
class FileDialogs;
} // namespace deze::shell

namespace deze::packages {

class PackageImport;

class PackageImportCommands {
public:
    struct Services {
        shell::Alerts& alerts;
        shell::FileDialogs& fileDialogs;
        PackageImport& import;
    };

    explicit PackageImportCommands(Services services) : services_(services) { }

    void importDezePackageOrPreset(const std::optional<QUrl>& file);
    // The same; `completion` runs only after an import that did not fail.
    void choosePackageOrPresetFile(const std::optional<QUrl>& file, const std::function<void()>& completion);

    // A local file whose extension, in any case, is "qpak" or "deze".
    static bool isPackageOrPresetFile(const QUrl& file);

private:
    Services services_;
};

} // namespace deze::packages
