#pragma once

#include "platform/Dock.h"

#include <QVariantMap>

namespace deze::sim {

// A scripted Dock: its preferences domain in memory, and how often it was restarted. A Dock
// that does not take changes keeps its values through writes and removals.
class SimDock final : public platform::Dock {
public:
    bool available() const override { return present; }
    std::optional<QString> readPreference(const QString& key) override;
    bool writePreference(const QString& key, const QVariant& value) override;
    bool removePreference(const QString& key) override;
    bool restart() override;

    bool present = true;
    bool takesChanges = true;
    QVariantMap preferences;
    int restarts = 0;
};

} // namespace deze::sim
