#pragma once

#include "platform/FileTypes.h"

#include <QString>

#include <functional>
#include <optional>

namespace deze::platform {
class Paths;
}
namespace deze::shell {
class Alerts;
}

namespace deze::packages {

// Making the running copy the default opener of package files (".qpak"), giving that role back,
// and removing the handler records when the program is unregistered. The desktop keeps the
// default; the program keeps only the previous default's entry, in the remembered-handler file.
// Main thread only.
class QPAKRegistration {
public:
    static inline const QString qpakContentType = QStringLiteral("application/x-qpak");
    // Packages are ZIP archives: an archive manager opens them too.
    static inline const QString archiveContentType = QStringLiteral("application/zip");
    static inline const QString noAlternateMessage = QStringLiteral(
        "No alternate .QPAK handler is installed. Use Finder Get Info → Open With to select a different "
        "application before unregistering.");
    // The same where files are opened by the freedesktop rules (no Finder): how to choose
    // another application, and the offer to stop being the default here and now.
    static inline const QString noAlternateMessageXdg = QStringLiteral(
        "No other application opens .qpak packages. To choose one, run xdg-mime default with its "
        "desktop entry (for example \u201Cxdg-mime default org.gnome.FileRoller.desktop "
        "application/x-qpak\u201D).\n\n"
        "Deze can also stop being their default now: the desktop then asks which application to use.");

    using Completion = std::function<void(bool success, std::optional<QString> message)>;

    QPAKRegistration(platform::FileTypes& fileTypes, const platform::Paths& paths, shell::Alerts& alerts,
        QString bundleIdentifier);

    // "qpak_previous_handler.txt" in the folder named after the bundle identifier, beside the
    // program's own data folder.
    QString previousQPAKHandlerFileURL() const;

    bool isRunningCopyDefaultQPAKHandler() const;
    // Switches the default; `completion` runs exactly once, on the main thread.
    void setQPAKAssociation(bool enabled, Completion completion);
    void removeQPAKHandlerRecords();
    void showQPAKAssociationAlert(const QString& text);
    // `noAlternateMessageXdg` with "Stop Being the Default": true when the user took the offer
    // and the user's default for packages was removed.
    bool offerToStopBeingQPAKDefault();

    // The remembered previous default, when it still exists and is not the running copy.
    std::optional<platform::FileHandler> rememberedQPAKHandler() const;
    // Who gets the role back: the remembered entry, else the first other entry that opens
    // packages or ZIP archives.
    std::optional<platform::FileHandler> alternateQPAKHandler() const;

private:
    platform::FileTypes& fileTypes_;
    const platform::Paths& paths_;
    shell::Alerts& alerts_;
    QString bundleIdentifier_;
};

} // namespace deze::packages
