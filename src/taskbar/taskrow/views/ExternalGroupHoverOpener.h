#pragma once

#include <QString>

class QEvent;

namespace deze {

class NotificationCenter;

// Makes a group tab open its window list the moment a drag of files or links from another
// program enters it, so the drag can go on to a row of the list; the drop itself is refused.
// Drags of the taskbar's own tabs pass it by. The tab's drag handling hands it the tab's events.
class ExternalGroupHoverOpener {
public:
    explicit ExternalGroupHoverOpener(NotificationCenter& notifications) : notifications_(notifications) { }

    // True when the event was such a drag's, and answered.
    bool answer(const QString& groupID, QEvent& event) const;

private:
    NotificationCenter& notifications_;
};

} // namespace deze
