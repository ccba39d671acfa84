#pragma once

#include "platform/Power.h"

namespace deze::sim {

// Power sources that tests set; each change is reported at once.
class SimPower final : public platform::Power {
    Q_OBJECT
public:
    QList<platform::PowerSource> powerSources() const override { return sources_; }

    void setSources(QList<platform::PowerSource> sources)
    {
        sources_ = std::move(sources);
        emit powerSourcesChanged();
    }
    // A notification without any change.
    void notify() { emit powerSourcesChanged(); }

private:
    QList<platform::PowerSource> sources_;
};

} // namespace deze::sim
