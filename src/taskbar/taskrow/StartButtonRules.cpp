/*
 * Works out how far the start button may grow under magnification, how low its icon sits, and what
 * its context menu lists. The scale comes first and feeds the footprint, which keeps the layout
 * size fixed and enlarges only the outer frame.
 */
#include "taskbar/taskrow/StartButtonRules.h"

#include "taskbar/magnification/MagnificationOptions.h"

#include <QCoreApplication>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::taskbar {

double startButtonMagnificationScale(const MagnificationOptions& options, const QString& method)
{
    double amount = magnificationProfile(options, method).amount;
    if (method == u"Swell")
        amount *= 0.6;
    // An amount of 50 gives 1.5, or 1.3 under Swell; the floor of 1 keeps a negative amount from
    // shrinking the icon.
    return std::max(amount / 100 + 1, 1.0);
}

StartButtonFootprint startButtonFootprint(const QString& method, double magnificationScale)
{
    StartButtonFootprint footprint;
    if (method != u"Zoom" && method != u"Swell")
        return footprint;
    // Even a scale of 1 gets a 15 % larger frame, 34.5 x 32.2, with paddings of 2.25 and 2.1 on
    // each side.
    const double m = std::max(magnificationScale, 1.15);
    footprint.outer = QSizeF(m * 30, m * 28);
    footprint.horizontalPadding = (footprint.outer.width() - 30) / 2;
    footprint.verticalPadding = (footprint.outer.height() - 28) / 2;
    return footprint;
}

double startButtonVerticalOffset(const QString& taskbarLocation)
{
    static const QStringList top { u"topL"_s, u"topOnTop"_s, u"topR"_s, u"topOnTopR"_s };
    return top.contains(taskbarLocation) ? 2 : 0;
}

QList<StartButtonMenuEntry> startButtonMenuEntries()
{
    const auto tr = [](const char* text) { return QCoreApplication::translate("StartButton", text); };
    using C = StartButtonCommand;
    // Titles are translated at each call. Dividers must be recognised by their command, since
    // plain text entries have an empty symbol too.
    return {
        { C::Settings, tr("Deze Settings"), u"gearshape.fill"_s },
        { C::CheckUpdates, tr("Check Updates"), u"arrow.triangle.2.circlepath"_s },
        { C::Help, tr("Help & About"), u"questionmark.circle"_s },
        { C::Divider, {}, {} },
        { C::LockToTaskbar, tr("◉  Lock to Taskbar"), {} },
        { C::HideTaskbar, tr("↓  Hide Taskbar"), {} },
        { C::Divider, {}, {} },
        { C::Restart, tr("↻  Restart Deze"), {} },
        { C::Quit, tr("⏻  Quit Deze"), {} },
    };
}

} // namespace deze::taskbar
