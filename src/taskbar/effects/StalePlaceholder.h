#pragma once

namespace deze {

// A task whose process the model marked stale after a reveal: nearly invisible under the first
// heavy-load method, or kept visible and rescanned on hover under the second.
struct StalePlaceholder {
    bool stale = false;
    bool methodTwo = false; // AppModel::heavyLoadMethodTwoEnabled, read on every drawing and hover

    double contentOpacity() const { return stale && !methodTwo ? 0.01 : 1.0; }
    bool rescansOnHover() const { return stale && methodTwo; }
    bool drawsOutline() const { return stale; }
};

} // namespace deze
