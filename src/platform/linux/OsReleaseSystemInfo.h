#pragma once

#include "platform/SystemInfo.h"

#include <QByteArray>

namespace deze::native {

// The release from os-release (/etc/os-release, else /usr/lib/os-release) and the user from the
// password database.
class OsReleaseSystemInfo final : public platform::SystemInfo {
public:
    OsReleaseSystemInfo();
    // For tests: the contents of an os-release file.
    explicit OsReleaseSystemInfo(const QByteArray& osRelease);

    std::optional<int> platformMajorVersion() const override { return majorVersion_; }
    QString platformName() const override { return name_; }
    QString userName() const override;
    QString fullUserName() const override;
    // The full name in a GECOS field: the text before its first comma.
    static QString fullNameOfGecos(const QString& gecos);
    unsigned userId() const override;
    // No Linux desktop has the Dock, the Apple menu, Mission Control, the privacy grants, the
    // Finder or the other macOS programs and services.
    bool hasFeature(platform::DesktopFeature) const override { return false; }

    // The leading number of VERSION_ID ("12" → 12, "22.04" → 22); nothing without one.
    static std::optional<int> majorVersionOf(const QByteArray& osRelease);
    // The unquoted value of one key.
    static QString valueOf(const QByteArray& osRelease, const QByteArray& key);

private:
    std::optional<int> majorVersion_;
    QString name_;
};

} // namespace deze::native
