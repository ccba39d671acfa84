#pragma once

#include "platform/Dock.h"

namespace deze::native {

// Linux has no Dock: nothing is read, written or started (a `killall Dock` here would signal
// whatever process happens to carry that name).
class NoDock final : public platform::Dock {
public:
    bool available() const override { return false; }
    std::optional<QString> readPreference(const QString&) override { return std::nullopt; }
    bool writePreference(const QString&, const QVariant&) override { return false; }
    bool removePreference(const QString&) override { return false; }
    bool restart() override { return false; }
};

} // namespace deze::native
