/*
 * Turns the appearance, animation and magnification records into JSON and back. Writing chains the
 * fields into a RecordWriter and takes the finished object; reading pulls the same keys through a
 * RecordReader, which remembers whether anything went wrong, so the fields can be read in a
 * straight run and judged once at the end. AnimationTuning starts from the values of its type and
 * lets the record overwrite them, and its table is decoded entry by entry. MagnificationOptions
 * nests two profiles and also goes to and from text, where a failed read ends in the built-in
 * options.
 */
#include "model/AppearanceRecords.h"

#include <QJsonDocument>

#include <cmath>

namespace deze {

using namespace Qt::Literals::StringLiterals;

namespace {

// Closes a fromJson once its last field has been read: a reader that is not ok throws away the
// whole record, so a half-filled one never reaches the caller. The issue is dereferenced only
// after ok() has returned false.
template<typename T> RecordResult<T> finish(const RecordReader& reader, T record)
{
    if (!reader.ok())
        return std::unexpected(*reader.issue());
    return record;
}

} // namespace

// The key strings are the stored format: each must match the one used in fromJson, or a written
// value is not found again on reading.
QJsonObject DezeColorAppearance::toJson() const
{
    RecordWriter w;
    w.set("activeColor"_L1, activeColor)
        .set("inactiveColor"_L1, inactiveColor)
        .set("activeOpacity"_L1, activeOpacity)
        .set("inactiveOpacity"_L1, inactiveOpacity)
        .set("tabOpacity"_L1, tabOpacity)
        .set("taskbarImageTransparency"_L1, taskbarImageTransparency)
        .setOptional("glass"_L1, glass)
        .setOptional("glassTinted"_L1, glassTinted)
        .setOptional("swapLayers"_L1, swapLayers)
        .setOptional("useTaskbarImageOnStartMenu"_L1, useTaskbarImageOnStartMenu)
        .setOptional("menuImageTransparency"_L1, menuImageTransparency)
        .setOptional("allWindowsGlyph"_L1, allWindowsGlyph)
        .setOptional("startMenuSwapLayers"_L1, startMenuSwapLayers)
        .setOptional("startImageGrayscale"_L1, startImageGrayscale);
    return w.take();
}

RecordResult<DezeColorAppearance> DezeColorAppearance::fromJson(const QJsonValue& value)
{
    RecordReader r(value);
    DezeColorAppearance a;
    a.activeColor = r.string("activeColor"_L1);
    a.inactiveColor = r.string("inactiveColor"_L1);
    a.activeOpacity = r.number("activeOpacity"_L1);
    a.inactiveOpacity = r.number("inactiveOpacity"_L1);
    a.tabOpacity = r.number("tabOpacity"_L1);
    a.taskbarImageTransparency = r.number("taskbarImageTransparency"_L1);
    // From here on the fields are std::optional, so a key that yields no value stays distinct from
    // false, zero or an empty string.
    a.glass = r.optionalBoolean("glass"_L1);
    a.glassTinted = r.optionalBoolean("glassTinted"_L1);
    a.swapLayers = r.optionalBoolean("swapLayers"_L1);
    a.useTaskbarImageOnStartMenu = r.optionalBoolean("useTaskbarImageOnStartMenu"_L1);
    a.menuImageTransparency = r.optionalNumber("menuImageTransparency"_L1);
    a.allWindowsGlyph = r.optionalString("allWindowsGlyph"_L1);
    a.startMenuSwapLayers = r.optionalBoolean("startMenuSwapLayers"_L1);
    a.startImageGrayscale = r.optionalBoolean("startImageGrayscale"_L1);
    return finish(r, std::move(a));
}

// Starts from the member defaults and changes only what differs for the type. "Ease-Out Fade" gets
// fadePower 3.0 and keeps taskbarTravel 12 and menuTravel 20; a name that matches no branch keeps
// every default, fadePower 2.0 among them. Names are compared exactly, case and spaces included.
AnimationTuning AnimationTuning::builtIn(const QString& typeName)
{
    AnimationTuning t;
    if (typeName == "Linear Fade"_L1 || typeName == "Slide + Fade"_L1) {
        t.fadePower = 1.0;
    } else if (typeName == "Ease-Out Fade"_L1) {
        t.fadePower = 3.0;
    } else if (typeName == "Scale + Fade"_L1) {
        // Equal to the member default, but set here as well, so a change of that default would not
        // reach this type.
        t.fadePower = 2.0;
        t.taskbarTravel = 0;
        t.menuTravel = 16;
        t.travel = u"Left"_s;
    }
    return t;
}

QJsonObject AnimationTuning::toJson() const
{
    return RecordWriter()
        .set("fadeInCurve"_L1, fadeInCurve)
        .set("fadeOutCurve"_L1, fadeOutCurve)
        .set("fadePower"_L1, fadePower)
        .set("taskbarTravel"_L1, taskbarTravel)
        .set("menuTravel"_L1, menuTravel)
        .set("snapPoint"_L1, snapPoint)
        .set("snapMenuOpacity"_L1, snapMenuOpacity)
        .set("snapMenuDuration"_L1, snapMenuDuration)
        .set("anchor"_L1, anchor)
        .set("verticalOnly"_L1, verticalOnly)
        .set("travel"_L1, travel)
        .set("offsetX"_L1, offsetX)
        .set("offsetY"_L1, offsetY)
        .take();
}

// The type name picks the starting values and the record overwrites those it has. For "Scale +
// Fade" with only menuTravel 8 stored, the result has menuTravel 8, taskbarTravel 0 and travel
// "Left".
RecordResult<AnimationTuning> AnimationTuning::fromJson(const QJsonValue& value, const QString& typeName)
{
    RecordReader r(value);
    AnimationTuning t = builtIn(typeName);
    // Assigns only when the reader returns a value, so the built-in one survives otherwise. Both
    // lambdas hold the same reader by reference, which is how an issue met in either still reaches
    // finish() at the end.
    auto text = [&r](QLatin1StringView key, QString& field) {
        if (auto v = r.optionalString(key))
            field = *v;
    };
    auto number = [&r](QLatin1StringView key, double& field) {
        if (auto v = r.optionalNumber(key))
            field = *v;
    };
    text("fadeInCurve"_L1, t.fadeInCurve);
    text("fadeOutCurve"_L1, t.fadeOutCurve);
    number("fadePower"_L1, t.fadePower);
    number("taskbarTravel"_L1, t.taskbarTravel);
    number("menuTravel"_L1, t.menuTravel);
    number("snapPoint"_L1, t.snapPoint);
    number("snapMenuOpacity"_L1, t.snapMenuOpacity);
    number("snapMenuDuration"_L1, t.snapMenuDuration);
    text("anchor"_L1, t.anchor);
    if (auto v = r.optionalBoolean("verticalOnly"_L1))
        t.verticalOnly = *v;
    text("travel"_L1, t.travel);
    number("offsetX"_L1, t.offsetX);
    number("offsetY"_L1, t.offsetY);
    return finish(r, std::move(t));
}

// The type name is stored only as the key of its record, not inside it; decoding hands that key
// back to AnimationTuning::fromJson. An empty table becomes "{}".
QByteArray encodeAnimationTuningTable(const AnimationTuningTable& table)
{
    QJsonObject object;
    for (auto it = table.begin(); it != table.end(); ++it)
        object.insert(it.key(), it.value().toJson());
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

// With three types stored and one record rejected, the table holds two entries, problems one line,
// and complete is false. An empty object gives an empty table with complete still true, which
// tells it apart from a value that could not be read. The text in `what` opens each problem line.
DecodedAnimationTuning decodeAnimationTuningTable(const QVariant& stored, const QString& what)
{
    DecodedAnimationTuning out;
    auto object = storedJsonObject(stored);
    if (!object) {
        // No record can be reached, so the table stays empty and one line speaks for the whole
        // value.
        out.complete = false;
        out.problems.append(what + u": "_s + object.error().describe());
        return out;
    }
    // One unreadable record costs only its own type: the others keep their tuning.
    for (auto it = object->begin(); it != object->end(); ++it) {
        auto tuning = AnimationTuning::fromJson(it.value(), it.key());
        if (tuning) {
            out.table.insert(it.key(), *tuning);
            continue;
        }
        out.complete = false;
        out.problems.append(
            u"%1: the tuning of \"%2\" skipped: %3"_s.arg(what, it.key(), tuning.error().describe()));
    }
    return out;
}

QJsonObject MagnificationProfile::toJson() const
{
    return RecordWriter()
        .set("amount"_L1, amount)
        .set("width"_L1, width)
        .set("rate"_L1, rate)
        .set("duration"_L1, duration)
        .take();
}

// Unlike AnimationTuning, there are no built-in values to fall back on at this level: a number the
// reader rejects fails the whole profile.
RecordResult<MagnificationProfile> MagnificationProfile::fromJson(const QJsonValue& value)
{
    RecordReader r(value);
    MagnificationProfile p;
    p.amount = r.number("amount"_L1);
    p.width = r.number("width"_L1);
    p.rate = r.number("rate"_L1);
    p.duration = r.number("duration"_L1);
    return finish(r, p);
}

QJsonObject MagnificationOptions::toJson() const
{
    return RecordWriter().set("swell"_L1, swell.toJson()).set("zoom"_L1, zoom.toJson()).take();
}

// Looks at all eight numbers before writing, because JSON has no notation for infinity or NaN and
// Qt writes null in their place. A NaN in zoom.rate alone is enough to return nothing for both
// profiles.
std::optional<QString> MagnificationOptions::toText() const
{
    for (const auto* p : { &swell, &zoom }) {
        for (double v : { p->amount, p->width, p->rate, p->duration }) {
            if (!std::isfinite(v))
                return std::nullopt;
        }
    }
    return QString::fromUtf8(QJsonDocument(toJson()).toJson(QJsonDocument::Compact));
}

// Stops at the first failure, in the order outer object, swell, zoom, so a single issue is
// returned even when both profiles are bad.
RecordResult<MagnificationOptions> MagnificationOptions::fromJson(const QJsonValue& value)
{
    RecordReader r(value);
    const auto swellObject = r.object("swell"_L1);
    const auto zoomObject = r.object("zoom"_L1);
    if (!r.ok())
        return std::unexpected(*r.issue());
    auto swell = MagnificationProfile::fromJson(swellObject);
    if (!swell)
        return std::unexpected(swell.error());
    auto zoom = MagnificationProfile::fromJson(zoomObject);
    if (!zoom)
        return std::unexpected(zoom.error());
    // Filled by position: swell has to stay declared before zoom, as both have the same type and a
    // swap would still compile.
    return MagnificationOptions { *swell, *zoom };
}

// All or nothing: when zoom is rejected, a good swell is dropped with it, and the result is swell
// 60, 85, 30, 100 and zoom 30, 5, 30, 200.
MagnificationOptions MagnificationOptions::fromText(const QString& text)
{
    if (text.isEmpty())
        return builtIn();
    auto object = storedJsonObject(QVariant(text));
    if (!object)
        return builtIn();
    return fromJson(*object).value_or(builtIn());
}

} // namespace deze
