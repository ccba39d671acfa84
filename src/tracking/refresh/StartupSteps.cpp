/*
 * Keeps a table of request and completion times for the steps of a start, measured on a monotonic
 * clock from the moment the object is built. Both recording methods store and log a time, and
 * describe() turns the table into one line of text. Step values double as positions in the table,
 * so the enum, stepCount and name() have to change together.
 */
#include "tracking/refresh/StartupSteps.h"

#include "tracking/TrackingLog.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace deze::tracking {

StartupSteps::StartupSteps(const platform::Clock& clock) : clock_(clock), made_(clock.monotonicNow())
{ }

QString StartupSteps::name(Step step)
{
    switch (step) {
    case Step::modelObservers:
        return u"model observers"_s;
    case Step::startupRefresh:
        return u"start-up refresh"_s;
    case Step::firstFullRefresh:
        return u"first full refresh"_s;
    case Step::firstWindowsListed:
        return u"first windows listed"_s;
    case Step::windowAnswers:
        return u"background window reads"_s;
    }
    return {};
}

// Milliseconds stay visible: a time 143 ms after construction reads "0.143 s".
QString StartupSteps::secondsAt(platform::MonotonicTime time) const
{
    return QString::number(platform::toSeconds(time - made_), 'f', 3) + u" s"_s;
}

void StartupSteps::requested(Step step)
{
    auto& times = times_[index(step)];
    // A repeat returns before the clock is read, so the stored time stays and the log gets no
    // second line.
    if (times.requested)
        return;
    times.requested = clock_.monotonicNow();
    qCDebug(lcTracking).noquote() << "start-up step" << name(step) << "asked at"
                                  << secondsAt(*times.requested);
}

void StartupSteps::completed(Step step)
{
    auto& times = times_[index(step)];
    if (times.completed)
        return;
    times.completed = clock_.monotonicNow();
    qCDebug(lcTracking).noquote() << "start-up step" << name(step) << "done at"
                                  << secondsAt(*times.completed);
}

QString StartupSteps::describe() const
{
    QStringList parts;
    for (std::size_t i = 0; i < stepCount; ++i) {
        const Times& times = times_[i];
        QStringList said;
        if (times.requested)
            said.append(u"asked "_s + secondsAt(*times.requested));
        // "not done" marks a step that was asked for and is still open, "not yet" one that was
        // neither asked for nor completed.
        if (times.completed)
            said.append(u"done "_s + secondsAt(*times.completed));
        else
            said.append(times.requested ? u"not done"_s : u"not yet"_s);
        parts.append(name(static_cast<Step>(i)) + u' ' + said.join(u", "_s));
    }
    return parts.join(u"; "_s);
}

} // namespace deze::tracking
