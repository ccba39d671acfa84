#pragma once

#include "platform/SystemInfo.h"

namespace deze::sim {

// System facts set by the test.
class SimSystemInfo final : public platform::SystemInfo {
public:
    std::optional<int> platformMajorVersion() const override { return majorVersion; }
    QString platformName() const override { return name; }
    QString userName() const override { return user; }
    unsigned userId() const override { return uid; }

    std::optional<int> majorVersion = 12;
    QString name = QStringLiteral("Debian GNU/Linux 12 (bookworm)");
    QString user = QStringLiteral("tester");
    unsigned uid = 1000;
};

} // namespace deze::sim
