/*
 * Keeps the model's map of tab colours up to date and picks colours that tell tabs apart. A colour
 * set by hand is recorded twice, in the colour map and in the set of manual ids, and
 * refreshLiveTabColors relies on that set to know what it must not overwrite. distinctLiveColors
 * only reads the model and returns its picks, so storing them is left to the caller.
 */
#include "appearance/LiveTabColors.h"

#include "appearance/DefaultAppColors.h"
#include "model/AppModel.h"

#include <QColor>
#include <QRandomGenerator>

#include <cmath>

namespace deze::appearance {

namespace {
// Hue and saturation (0 to 1) of a "Custom:#RRGGBB" value; nothing for anything else.
std::optional<std::pair<double, double>> hueAndSaturation(const QString& value)
{
    if (!value.startsWith(QStringLiteral("Custom:#")))
        return std::nullopt;
    const auto hex = value.mid(8);
    bool ok = false;
    const auto rgb = hex.toUInt(&ok, 16);
    if (hex.isEmpty() || !ok)
        return std::nullopt;
    const QColor color = QColor::fromRgbF(
        float(((rgb >> 16) & 0xFF) / 255.0), float(((rgb >> 8) & 0xFF) / 255.0), float((rgb & 0xFF) / 255.0));
    // Qt reports a hue of -1 for greys, which have none; 0 keeps the result within the range
    // hueDistance expects.
    const double hue = color.hsvHueF();
    return std::pair { hue < 0 ? 0.0 : hue, double(color.hsvSaturationF()) };
}

// Hue is a circle, so the shorter way round counts: 0.95 and 0.05 differ by 0.9 directly but are
// only 0.1 apart.
double hueDistance(double a, double b)
{
    const double d = std::abs(a - b);
    return std::min(d, 1.0 - d);
}
} // namespace

LiveTabColors::LiveTabColors(AppModel& model)
    : model_(model), random_([](quint32 bound) { return QRandomGenerator::system()->bounded(bound); })
{ }

const QStringList& LiveTabColors::palette()
{
    static const QStringList colors {
        QStringLiteral("Custom:#E5484D"),
        QStringLiteral("Custom:#F76B15"),
        QStringLiteral("Custom:#FFB224"),
        QStringLiteral("Custom:#46A758"),
        QStringLiteral("Custom:#12A594"),
        QStringLiteral("Custom:#00A2C7"),
        QStringLiteral("Custom:#0090FF"),
        QStringLiteral("Custom:#3E63DD"),
        QStringLiteral("Custom:#6E56CF"),
        QStringLiteral("Custom:#AB4ABA"),
        QStringLiteral("Custom:#D6409F"),
        QStringLiteral("Custom:#E54666"),
        QStringLiteral("Custom:#30A46C"),
        QStringLiteral("Custom:#AD7F58"),
    };
    return colors;
}

// An empty `color` gives the tab back to the automatic colours: its entry and its manual mark both
// go, and the next refreshLiveTabColors may fill it again.
void LiveTabColors::setLiveTabColor(const std::optional<QString>& color, const QString& id)
{
    const auto colors = model_.liveTabColors();
    const auto old = colors.contains(id) ? std::optional(colors.value(id)) : std::nullopt;
    if (color) {
        model_.modify(state::liveTabColors, [&](StringMap& map) { map[id] = *color; });
        model_.modify(state::manualLiveColorIDs, [&](StringSet& ids) { ids.insert(id); });
    } else {
        model_.modify(state::liveTabColors, [&](StringMap& map) { map.remove(id); });
        model_.modify(state::manualLiveColorIDs, [&](StringSet& ids) { ids.remove(id); });
    }
    // Compared with the value read before the change. Setting the colour a tab already has still
    // marks it as manual, but is not announced here.
    if (old != color)
        model_.announceChange();
}

// Builds the map from nothing instead of editing it, so automatic colours of tasks and groups that
// are gone drop out. Manual entries are copied first and skipped by both loops, and stay even when
// their tab is not running.
void LiveTabColors::refreshLiveTabColors(const QList<RunningAppGroup>& automaticGroups)
{
    const auto manual = model_.manualLiveColorIDs();
    StringMap colors;
    const auto current = model_.liveTabColors();
    for (auto it = current.cbegin(); it != current.cend(); ++it)
        if (manual.contains(it.key()))
            colors.insert(it.key(), it.value());
    for (const auto& task : model_.runningApps()) {
        if (manual.contains(task.id) || !task.bundleIdentifier)
            continue;
        if (const auto color = defaultAppColor(model_, *task.bundleIdentifier))
            colors[task.id] = *color;
    }
    // A group takes the default colour of its first window's application; an empty group or a
    // window without a bundle identifier gets no entry.
    for (const auto& group : automaticGroups) {
        if (manual.contains(group.id) || group.windows.isEmpty() || !group.windows.front().bundleIdentifier)
            continue;
        if (const auto color = defaultAppColor(model_, *group.windows.front().bundleIdentifier))
            colors[group.id] = *color;
    }
    model_.set(state::liveTabColors, colors);
}

QStringList LiveTabColors::distinctLiveColors(
    const TaskList& items, const std::function<QString(const RunningAppItem&)>& applicationKey)
{
    QList<double> avoided;
    // Weakly saturated highlights are ignored: a grey comes back with hue 0 and would otherwise
    // rule out the reds.
    for (const auto& highlight : { model_.activeHighlightColor(), model_.inactiveHighlightColor() })
        if (const auto hs = hueAndSaturation(highlight); hs && hs->second > 0.25)
            avoided.append(hs->first);
    QStringList candidates;
    for (const auto& entry : palette()) {
        const auto hs = hueAndSaturation(entry);
        // 0.07 of the circle is about 25 degrees. With a highlight at hue 0.60, entries between
        // 0.53 and 0.67 are left out.
        const bool near = hs && std::any_of(avoided.cbegin(), avoided.cend(), [&](double hue) {
            return hueDistance(hs->first, hue) < 0.07;
        });
        if (!near)
            candidates.append(entry);
    }
    if (candidates.isEmpty())
        candidates = palette();
    // Fisher-Yates shuffle: position i is swapped with a random one from 0 to i, so each order is
    // equally likely if random_ is uniform.
    for (qsizetype i = candidates.size() - 1; i > 0; --i)
        candidates.swapItemsAt(i, qsizetype(random_(quint32(i + 1))));

    const auto live = model_.liveTabColors();
    StringSet used;
    for (const auto& color : live)
        used.insert(color);
    for (const auto& color : model_.defaultAppColors())
        used.insert(color);
    QHash<QString, StringSet> usedByApp;
    for (const auto& task : model_.runningApps())
        if (live.contains(task.id))
            usedByApp[applicationKey(task)].insert(live.value(task.id));

    QStringList result;
    for (const auto& item : items) {
        // An application seen for the first time gets an empty set here. The reference lets the
        // pick below count against the next item of the same application.
        auto& mine = usedByApp[applicationKey(item)];
        std::optional<QString> pick;
        for (const auto& c : candidates)
            if (!used.contains(c) && !mine.contains(c)) {
                pick = c;
                break;
            }
        // With the unused colours gone, a colour may repeat across applications but not yet within
        // one; the random pick after this is the last resort. `candidates` is never empty here, so
        // that pick has a valid bound.
        if (!pick)
            for (const auto& c : candidates)
                if (!mine.contains(c)) {
                    pick = c;
                    break;
                }
        if (!pick)
            pick = candidates[qsizetype(random_(quint32(candidates.size())))];
        used.insert(*pick);
        mine.insert(*pick);
        result.append(*pick);
    }
    return result;
}

} // namespace deze::appearance
