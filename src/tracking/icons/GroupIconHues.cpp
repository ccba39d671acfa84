/*
 * Gives each custom group a hue that stays the same between lookups, and picks another on request.
 * Hues are fractions of the colour circle from 0 up to 1, taken from evenly spaced steps and
 * compared by the shorter way round. Both ways of choosing read the stored table, filter the steps
 * against the highlight colours and write the whole table back. The first choice looks for the
 * widest gap to the other groups, while advancing draws at random among the steps far enough away.
 */
#include "tracking/icons/GroupIconHues.h"

#include "model/AppModel.h"
#include "model/EntryId.h"
#include "platform/Defaults.h"

#include <QColor>
#include <QRandomGenerator>

#include <cmath>
#include <limits>

using namespace Qt::StringLiterals;

namespace deze::tracking {

namespace {
constexpr int steps = 72;
constexpr double highlightDistance = 0.07;
constexpr double currentDistance = 0.08;
constexpr double otherDistance = 0.04;
const QString huesKey = u"customGroupIconHues"_s;
} // namespace

GroupIconHues::GroupIconHues(AppModel& model, platform::DefaultsDomain& defaults)
    : randomInteger([](int bound) { return static_cast<int>(QRandomGenerator::system()->bounded(bound)); }),
      randomUnit([] { return QRandomGenerator::system()->generateDouble(); }),
      model_(model),
      defaults_(defaults)
{ }

// The circle closes at 1: for 0.95 and 0.05 the plain difference is 0.9, the result 0.1. Both
// values must lie within 0 to 1.
double GroupIconHues::circularDistance(double a, double b)
{
    const double d = std::abs(a - b);
    return std::min(d, 1.0 - d);
}

// Accepts a full entry identifier or the bare group identifier, so both forms reach the same
// stored hue.
QString GroupIconHues::keyOf(const QString& groupIdentifier)
{
    const EntryId id = EntryId::fromText(groupIdentifier);
    return id.is(EntryId::Kind::CustomGroup) ? id.rest().toString() : groupIdentifier;
}

std::optional<double> GroupIconHues::highlightColorHue(const QString& colorText)
{
    if (!colorText.startsWith(u"Custom:#"_s))
        return std::nullopt;
    const QString hex = colorText.mid(8);
    bool ok = false;
    const qulonglong v = hex.toULongLong(&ok, 16);
    // The signs are tested separately because the number parser accepts them.
    if (hex.isEmpty() || !ok || v > std::numeric_limits<quint32>::max() || hex.startsWith(u'+')
        || hex.startsWith(u'-'))
        return std::nullopt;
    // Only the low 24 bits count: "Custom:#80FF0000" gives the same hue as "Custom:#FF0000", which
    // is 0.
    const QColor color = QColor::fromRgbF(
        float(((v >> 16) & 0xff) / 255.0), float(((v >> 8) & 0xff) / 255.0), float((v & 0xff) / 255.0), 1.0f);
    const float saturation = color.hsvSaturationF();
    // A greyish highlight has no hue worth avoiding, so it excludes nothing.
    if (saturation <= 0.25f)
        return std::nullopt;
    return std::max(0.0f, color.hsvHueF());
}

QList<double> GroupIconHues::highlightColorHues() const
{
    QList<double> hues;
    for (const auto& text : { model_.activeHighlightColor(), model_.inactiveHighlightColor() })
        if (auto h = highlightColorHue(text))
            hues.append(*h);
    return hues;
}

bool GroupIconHues::clearOfHighlights(double hue, const QList<double>& highlights) const
{
    // With a highlight at hue 0, steps up to 5/72 (0.069) on either side are refused and 6/72
    // (0.083) is accepted, which takes out 11 of the 72.
    for (double h : highlights)
        if (circularDistance(hue, h) < highlightDistance)
            return false;
    return true;
}

QMap<QString, double> GroupIconHues::storedHues() const
{
    QMap<QString, double> hues;
    const auto stored = defaults_.value(huesKey);
    if (!stored || stored->typeId() != QMetaType::QVariantMap)
        return hues;
    const auto map = stored->toMap();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const auto type = it.value().typeId();
        // One value that is not a number makes the whole table count as empty.
        if (type != QMetaType::Double && type != QMetaType::Int && type != QMetaType::LongLong
            && type != QMetaType::Float)
            return {};
        hues.insert(it.key(), it.value().toDouble());
    }
    return hues;
}

void GroupIconHues::store(const QMap<QString, double>& hues)
{
    QVariantMap map;
    for (auto it = hues.begin(); it != hues.end(); ++it)
        map.insert(it.key(), it.value());
    defaults_.setValue(huesKey, map);
}

double GroupIconHues::customGroupIconHue(const QString& groupIdentifier)
{
    const QString key = keyOf(groupIdentifier);
    auto hues = storedHues();
    if (auto it = hues.constFind(key); it != hues.constEnd())
        return *it;
    // The random start only rotates the order of the candidates. It matters because the search
    // below keeps the first of equally good ones.
    const int r = randomInteger(steps);
    const auto highlights = highlightColorHues();
    QList<double> kept;
    QList<double> all;
    for (int k = 0; k < steps; ++k) {
        const double c = double((k + r) % steps) / steps;
        all.append(c);
        if (clearOfHighlights(c, highlights))
            kept.append(c);
    }
    if (kept.isEmpty())
        kept = all;
    // The score is the distance to the nearest stored hue. With an empty table all candidates
    // score 1.0, so the first one stays: a start of 10 without highlights gives 10/72, about
    // 0.139.
    auto score = [&hues](double c) {
        if (hues.isEmpty())
            return 1.0;
        double best = 1.0;
        for (double h : hues)
            best = std::min(best, circularDistance(c, h));
        return best;
    };
    double chosen = kept.front();
    double chosenScore = score(chosen);
    for (qsizetype i = 1; i < kept.size(); ++i) {
        const double s = score(kept[i]);
        // Strictly less, so that a tie keeps the earlier candidate and the random start decides.
        if (chosenScore < s) {
            chosen = kept[i];
            chosenScore = s;
        }
    }
    hues.insert(key, chosen);
    store(hues);
    return chosen;
}

void GroupIconHues::advanceCustomGroupIconHue(const QString& groupIdentifier)
{
    const QString key = keyOf(groupIdentifier);
    auto hues = storedHues();
    // A group without a hue gets and stores its first one here. `hues` was read before that and
    // lacks it, but the insert below sets the key in any case.
    const double current = hues.contains(key) ? hues.value(key) : customGroupIconHue(groupIdentifier);
    QList<double> others;
    for (auto it = hues.begin(); it != hues.end(); ++it)
        if (it.key() != key)
            others.append(it.value());
    const auto highlights = highlightColorHues();
    QList<double> first;
    for (int k = 0; k < steps; ++k) {
        const double c = double(k) / steps;
        // Keeps the new hue visibly apart from the present one: from 0, the nearest steps left are
        // 6/72 and 66/72.
        if (circularDistance(c, current) > currentDistance)
            first.append(c);
    }
    QList<double> second;
    for (double c : first)
        if (clearOfHighlights(c, highlights))
            second.append(c);
    if (second.isEmpty())
        second = first;
    QList<double> final;
    for (double c : second) {
        bool clear = true;
        for (double o : others)
            clear &= circularDistance(c, o) >= otherDistance;
        if (clear)
            final.append(c);
    }
    // The demands are dropped in turn: first the distance to other groups, then the choice among
    // steps altogether. The distance to highlights was already given up above if it left nothing.
    double chosen;
    if (!final.isEmpty())
        chosen = final[randomInteger(int(final.size()))];
    else if (!second.isEmpty())
        chosen = second[randomInteger(int(second.size()))];
    else
        chosen = randomUnit();
    hues.insert(key, chosen);
    store(hues);
    // Announced after storing, so that a redraw reads the new hue.
    if (announceChange)
        announceChange();
}

} // namespace deze::tracking
