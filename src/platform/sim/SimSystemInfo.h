#pragma once

#include "platform/SystemInfo.h"

#include <set>

namespace deze::sim {

// System facts set by the test.
class SimSystemInfo final : public platform::SystemInfo {
public:
    std::optional<int> platformMajorVersion() const override { return majorVersion; }
    QString platformName() const override { return name; }
    QString userName() const override { return user; }
    QString fullUserName() const override { return fullName; }
    unsigned userId() const override { return uid; }
    bool hasFeature(platform::DesktopFeature feature) const override { return !missing.contains(feature); }

    std::optional<int> majorVersion = 12;
    QString name = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    QString user = QStringLiteral("tester");
    QString fullName = QStringLiteral("Test User");
    unsigned uid = 1000;
    // Every feature is there unless a test takes it away.
    std::set<platform::DesktopFeature> missing;
};

} // namespace deze::sim
