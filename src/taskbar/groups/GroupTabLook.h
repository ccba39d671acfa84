#pragma once

#include "taskbar/groups/GroupTabRules.h"

#include <QString>

#include <memory>
#include <utility>

namespace deze {

class AppModel;

// What every tab of the bar draws alike from the model. One copy for all of them: each tab's own
// cost every one of the bar's tabs its share of the heap.
struct BarLook {
    StackGlyph stackGlyph;
    bool hoverHighlights = false;
    QString activeHighlightColor;
    QString inactiveHighlightColor;
    double activeHighlightOpacity = 0;
    double inactiveHighlightOpacity = 0;
    double tabColorOpacity = 0;
    double iconOpacity = 0;
    QString allWindowsGlyph;
    QString badgeColor;
    double badgeImageOpacity = 0;

    bool operator==(const BarLook&) const = default;
};

// The tabs' one copy, as the model now reads; a new one only when the look changed.
class SharedBarLook {
public:
    static SharedBarLook of(const AppModel& model);

    bool operator==(const SharedBarLook& other) const
    {
        return look_ == other.look_ || (look_ && other.look_ && *look_ == *other.look_);
    }

private:
    explicit SharedBarLook(std::shared_ptr<const BarLook> look) : look_(std::move(look)) { }
    std::shared_ptr<const BarLook> look_;
};

} // namespace deze
