#pragma once

#include "platform/Accessibility.h"

#include <QList>

#include <cstddef>
#include <cstdint>

namespace deze::bench {

// What a scan asks per application: one combined read of its windows and focused window, then
// title and identifier of every window in one combined read each. Answers the titles read.
inline std::size_t scanApplications(platform::Accessibility& ax, const QList<std::int32_t>& pids)
{
    std::size_t titles = 0;
    for (auto pid : pids) {
        auto app = ax.applicationElement(pid);
        app.setMessagingTimeout(0.25);
        const auto both
            = ax.copyMultipleAttributeValues(app, { platform::ax::Windows, platform::ax::FocusedWindow });
        if (!both || both->isEmpty())
            continue;
        const auto* windows = platform::axAs<platform::AXElementList>(both->first());
        if (!windows)
            continue;
        for (const auto& w : *windows) {
            const auto values
                = ax.copyMultipleAttributeValues(w, { platform::ax::Title, platform::ax::Identifier });
            titles += values && !values->isEmpty() && values->first().has_value();
            (void)ax.windowNumber(w);
        }
    }
    return titles;
}

} // namespace deze::bench
