#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::platform {
class Paths;
}

namespace deze::install {

// Which of the offered taskbar profiles the user chose at installation, so the settings can
// offer going back to it. One small binary property list per program identity; the plain text
// file of earlier versions is migrated into it and removed. Main thread.
namespace InstallRecord {

inline const QString topClassic = QStringLiteral("Top Classic");
inline const QString bottomGlass = QStringLiteral("Bottom Glass");
inline const QString retiredTopMacOS = QStringLiteral("Top MacOS");
inline const QStringList offeredProfiles { topClassic, bottomGlass };
inline const QString fileName = QStringLiteral("install-record.plist");

struct Record {
    qint64 version = 1;
    QString value;
    std::optional<QString> build;
};

// The record of one program identity. A valid record is never replaced: who changes the
// profile deletes first.
class Store {
public:
    Store(QString url, std::optional<QString> legacyUrl)
        : url_(std::move(url)), legacyUrl_(std::move(legacyUrl))
    { }

    const QString& url() const { return url_; }
    const std::optional<QString>& legacyUrl() const { return legacyUrl_; }

    // The recorded profile when it is readable and allowed. A legacy text that is allowed is
    // moved into a record; one that is not is removed.
    std::optional<QString> read(const QStringList& allowed) const;
    // True when written, and when a valid record is there already (left as it is).
    bool write(const QString& value, const QStringList& allowed, const std::optional<QString>& build) const;
    // Removes the record and the legacy file; errors are ignored.
    void remove() const;
    void removeLegacyFile() const;

private:
    QString url_;
    std::optional<QString> legacyUrl_;
};

// Who the program is and where it keeps the record.
struct Identity {
    const platform::Paths& paths;
    QString bundleIdentifier; // empty: "com.dezesoftware.deze"
    std::optional<QString> build; // the running copy's build number, when it has one
    // Told the profile a migration recorded, for the user-defaults mirror.
    std::function<void(const QString&)> mirrorProfile;
};

// The store of the running program: the record in "<bundle id>/" of the user's data folder,
// the legacy file in the program's own folder; nothing when the data folder is unknown.
std::optional<Store> profileStore(const Identity& identity);
// The recorded offered profile, a recorded "Top MacOS" migrated to "Top Classic" first.
std::optional<QString> installedTaskbarProfile(const Identity& identity);
// Makes sure a record exists and carries the running build; an offered profile recorded before
// stays, the fallback is taken only when none is.
void recordInstalledTaskbarProfile(const QString& fallback, const Identity& identity);

} // namespace InstallRecord

// A bundle of the program's family: "<Name>.app/Contents/Info.plist" naming an identifier that
// begins with the program's and an executable in "Contents/MacOS" that may be run.
bool isProgramBundle(const QString& path);

// Whether an installed copy of the program is present: a recorded bundle path first, then the
// entries of the folders, each a "<Name>.app" bundle whose identifier begins with the
// program's and whose executable is an executable file. The running copy counts only when it
// is among the recorded paths and `runningCopyCounts` is set.
bool installedCopyExists(const QStringList& folders, const QStringList& recordedPaths,
    const QString& runningBundle, bool runningCopyCounts);

} // namespace deze::install
