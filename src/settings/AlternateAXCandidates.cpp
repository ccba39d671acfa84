/*
 * Keeps the last scan's candidates beside the model's alternate AX list: a scan fills them, and
 * adding writes to the model first and then takes the added ones out.
 */
#include "settings/AlternateAXCandidates.h"

#include "model/AppModel.h"
#include "platform/Scripting.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "tracking/grouping/PerApplicationLists.h"

namespace deze::settings {

AlternateAXCandidates::AlternateAXCandidates(AppModel& model, tracking::Tracking& tracking,
    platform::Scripting& scripting, std::optional<QList<Candidate>> initial)
    : model_(model), tracking_(tracking), scripting_(scripting), candidates_(std::move(initial))
{ }

void AlternateAXCandidates::scan()
{
    candidates_ = tracking_.alternateIdentifiers().alternateAXIdentifierCandidates();
}

void AlternateAXCandidates::add(const QString& bundleIdentifier)
{
    tracking::addAlternateAXIdentifierApp(model_, bundleIdentifier);
    // Before a scan there is nothing to drop, and the result stays without a list, so adding by
    // hand doesn't look like a scan.
    if (candidates_)
        candidates_->removeIf([&](const Candidate& c) { return c.id == bundleIdentifier; });
}

void AlternateAXCandidates::addAll()
{
    // Each one is checked against the list as it grows, so a repeated identifier lands once.
    for (const auto& candidate : candidates_.value_or(QList<Candidate> {}))
        tracking::addAlternateAXIdentifierApp(model_, candidate.id);
    // An empty list, not an absent one: it reads as scanned with nothing left, even when no scan
    // ran before.
    candidates_ = QList<Candidate> {};
}

bool AlternateAXCandidates::writeMissingAppReport()
{
    const auto path = tracking_.writeMissingAppReport();
    if (!path)
        return false;
    (void)scripting_.revealItem(*path);
    return true;
}

} // namespace deze::settings
