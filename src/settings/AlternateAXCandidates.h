#pragma once

#include "tracking/accessibility/WindowCache.h"

#include <QList>

#include <optional>

namespace deze {
class AppModel;
}

namespace deze::platform {
class Scripting;
}

namespace deze::tracking {
class Tracking;
}

namespace deze::settings {

// What the alternate AX identifier section found among the running applications and what it
// does with it. No list means no scan ran yet; an empty one that a scan found nothing.
class AlternateAXCandidates {
public:
    using Candidate = tracking::AlternateAXIdentifierCandidate;

    AlternateAXCandidates(AppModel& model, tracking::Tracking& tracking, platform::Scripting& scripting,
        std::optional<QList<Candidate>> initial = std::nullopt);

    const std::optional<QList<Candidate>>& candidates() const { return candidates_; }

    // A new scan replaces the last result.
    void scan();
    // Lists one identifier and drops every candidate of it.
    void add(const QString& bundleIdentifier);
    // Lists every candidate not listed yet (an empty identifier never); the result ends empty.
    void addAll();
    // Writes the Missing App Report and shows it in the file manager; false when it could not be
    // written, and then nothing is shown.
    bool writeMissingAppReport();

private:
    AppModel& model_;
    tracking::Tracking& tracking_;
    platform::Scripting& scripting_;
    std::optional<QList<Candidate>> candidates_;
};

} // namespace deze::settings
