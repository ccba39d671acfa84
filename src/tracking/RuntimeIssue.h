#pragma once

#include <QString>

namespace deze::tracking {

// A runtime issue with the flags of the issue record.
struct RuntimeIssue {
    QString title;
    QString message;
    bool requestsRestart = false;
    bool keepForUser = false;
};

} // namespace deze::tracking
