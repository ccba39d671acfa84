/*
 * Describes the rows of the animation sheet and moves their values to and from the model.
 * sheetRows chooses the rows for a type and tags the value rows with a SheetField; sheetValue and
 * setSheetValue use that tag to find what lies behind the control. Six fields are settings of the
 * model itself, and the other thirteen are members of the type's tuning record, reached through
 * withRecordField. A new field therefore needs either a case in both accessors or one in
 * withRecordField, besides a row that shows it.
 */
#include "panels/AnimationSheet.h"

#include "model/AppModel.h"
#include "panels/AnimationStyles.h"

#include <cmath>

namespace deze::panels::animation {

using namespace Qt::StringLiterals;

namespace {
using Kind = SheetRow::Kind;

SheetRow slider(const QString& label, SheetField field, double lo, double hi, double step, int decimals,
    const QString& unit = {})
{
    SheetRow r;
    r.kind = Kind::slider;
    r.label = label;
    r.field = field;
    r.minimum = lo;
    r.maximum = hi;
    r.step = step;
    r.decimals = decimals;
    r.unit = unit;
    return r;
}

SheetRow picker(const QString& label, SheetField field, QStringList choices)
{
    SheetRow r;
    r.kind = Kind::picker;
    r.label = label;
    r.field = field;
    r.choices = std::move(choices);
    return r;
}

// The field stays at its default, fadeInMS, so a caller must go by the kind and not read or write
// a value for these rows.
SheetRow textRow(Kind kind, const QString& text)
{
    SheetRow r;
    r.kind = kind;
    r.label = text;
    return r;
}

void addTravelRows(std::vector<SheetRow>& rows)
{
    for (SheetRow r : { slider(u"Taskbar travel"_s, SheetField::taskbarTravel, 0, 200, 1, 0, u"px"_s),
             slider(u"Menu travel"_s, SheetField::menuTravel, 0, 200, 1, 0, u"px"_s) }) {
        // The loop variable is a copy because the elements of an initializer list are const and
        // the flag could not be set on them.
        r.travelGroup = true;
        rows.push_back(r);
    }
}

QStringList curveChoices()
{
    // "Style Default" comes first and is offered only for the reveal and hide curves; the Scale +
    // Fade picker uses the four plain curves.
    QStringList choices { QString(styleDefault) };
    choices += scaleFadeTimingCurves();
    return choices;
}
} // namespace

std::vector<SheetRow> sheetRows(const AppModel& model, const QString& type)
{
    std::vector<SheetRow> rows;
    // Leaves before the duration steppers, so this type shows a single line of text and nothing to
    // edit.
    if (type == instantHide) {
        rows.push_back(
            textRow(Kind::text, u"Instant Hide has no transition: it shows and hides immediately."_s));
        return rows;
    }
    SheetRow fadeIn;
    fadeIn.kind = Kind::stepper;
    fadeIn.label = u"Fade-in:"_s;
    fadeIn.field = SheetField::fadeInMS;
    // The minimum keeps its default of 0, so the stepper runs from 0 to 3000 ms in steps of 10.
    fadeIn.maximum = 3000;
    fadeIn.step = 10;
    fadeIn.unit = u"ms"_s;
    // Copied from the finished fade-in row to share its range, step and unit; only the label and
    // field differ.
    SheetRow fadeOut = fadeIn;
    fadeOut.label = u"Fade-out:"_s;
    fadeOut.field = SheetField::fadeOutMS;
    rows.push_back(fadeIn);
    rows.push_back(fadeOut);
    rows.push_back(textRow(Kind::caption, u"Durations are shared by all animation types."_s));

    // The rows depend on the stored travel choice as well as on the type, so a list made before
    // that choice changed is out of date and has to be built again.
    const AnimationTuning tuning = animationTuningForType(model, type);
    if (type == scaleFade) {
        rows.push_back(slider(u"Taskbar shrink"_s, SheetField::taskbarShrinkPercent, 0, 50, 0.5, 2, u"%"_s));
        rows.push_back(slider(u"Menu inset"_s, SheetField::menuInset, 0, 50, 1, 0, u"px"_s));
        rows.push_back(slider(u"Taskbar fade exponent"_s, SheetField::scaleFadePower, 0.25, 6.0, 0.25, 2));
        rows.push_back(picker(u"Timing curve"_s, SheetField::scaleFadeTiming, scaleFadeTimingCurves()));
        rows.push_back(picker(u"Scale anchor"_s, SheetField::anchor, anchorChoices()));
        SheetRow vertical;
        vertical.kind = Kind::toggle;
        vertical.label = u"Scale vertically only"_s;
        vertical.field = SheetField::verticalOnly;
        rows.push_back(vertical);
        rows.push_back(picker(u"Travel"_s, SheetField::travel, travelChoices()));
        // The offset pair and the travel distances exclude each other, because travelOf ignores
        // the distance for "Offset" and the offsets for "Left" and "Right".
        if (tuning.travel == "Offset"_L1) {
            rows.push_back(slider(u"Horizontal offset"_s, SheetField::offsetX, -200, 200, 1, 0, u"px"_s));
            rows.push_back(slider(u"Vertical offset"_s, SheetField::offsetY, -200, 200, 1, 0, u"px"_s));
        } else if (tuning.travel != "None"_L1) {
            addTravelRows(rows);
        }
        return rows;
    }
    rows.push_back(picker(u"Reveal timing"_s, SheetField::fadeInCurve, curveChoices()));
    rows.push_back(picker(u"Hide timing"_s, SheetField::fadeOutCurve, curveChoices()));
    // The two types left out here get no fade exponent row, though both keep their timing curves.
    if (type != slideOnly && type != easeInOut)
        rows.push_back(slider(u"Taskbar fade exponent"_s, SheetField::fadePower, 0.25, 6.0, 0.25, 2));
    if (type == slideFade || type == slideOnly)
        addTravelRows(rows);
    if (type == shortFadeSnap) {
        rows.push_back(slider(u"Taskbar snap point"_s, SheetField::snapPoint, 0.1, 1.0, 0.01, 2));
        rows.push_back(slider(u"Menu snap opacity"_s, SheetField::snapMenuOpacity, 0, 1, 0.01, 2));
        rows.push_back(slider(u"Menu duration factor"_s, SheetField::snapMenuDuration, 0.1, 1.0, 0.01, 2));
    }
    return rows;
}

namespace {
// The record field a sheet field edits, or none for the model's own settings.
template<typename F> bool withRecordField(AnimationTuning& t, SheetField field, F&& f)
{
    // Each case calls f for its effect and then yields true through the comma operator. The
    // members differ in type, so f has to be a generic callable.
    switch (field) {
    case SheetField::anchor:
        return f(t.anchor), true;
    case SheetField::verticalOnly:
        return f(t.verticalOnly), true;
    case SheetField::travel:
        return f(t.travel), true;
    case SheetField::offsetX:
        return f(t.offsetX), true;
    case SheetField::offsetY:
        return f(t.offsetY), true;
    case SheetField::fadeInCurve:
        return f(t.fadeInCurve), true;
    case SheetField::fadeOutCurve:
        return f(t.fadeOutCurve), true;
    case SheetField::fadePower:
        return f(t.fadePower), true;
    case SheetField::taskbarTravel:
        return f(t.taskbarTravel), true;
    case SheetField::menuTravel:
        return f(t.menuTravel), true;
    case SheetField::snapPoint:
        return f(t.snapPoint), true;
    case SheetField::snapMenuOpacity:
        return f(t.snapMenuOpacity), true;
    case SheetField::snapMenuDuration:
        return f(t.snapMenuDuration), true;
    default:
        return false;
    }
}
} // namespace

QVariant sheetValue(const AppModel& model, const QString& type, SheetField field)
{
    switch (field) {
    case SheetField::fadeInMS:
        return model.appContainerFadeInMS();
    // The fade-out time lives in animationDurationMS, despite that setting's general name; the
    // fade-in has its own setting.
    case SheetField::fadeOutMS:
        return model.animationDurationMS();
    case SheetField::taskbarShrinkPercent:
        // The model keeps a fraction and the sheet shows percent: 0.39 reads as 39, and
        // setSheetValue divides by 100 on the way back.
        return model.scaleFadeTaskbarShrink() * 100.0;
    case SheetField::menuInset:
        return model.scaleFadeMenuInset();
    // This exponent belongs to Scale + Fade alone and is separate from fadePower, which is kept in
    // each type's record.
    case SheetField::scaleFadePower:
        return model.scaleFadePower();
    case SheetField::scaleFadeTiming:
        return model.scaleFadeTiming();
    default:
        break;
    }
    AnimationTuning t = animationTuningForType(model, type);
    QVariant value;
    // The visitor wraps the member in its own type. A field handled by neither switch would leave
    // the variant invalid.
    withRecordField(t, field, [&value](const auto& member) { value = QVariant::fromValue(member); });
    return value;
}

void setSheetValue(AppModel& model, const QString& type, SheetField field, const QVariant& value)
{
    switch (field) {
    case SheetField::fadeInMS:
        model.set(setting::appContainerFadeInMS, value.toInt());
        return;
    case SheetField::fadeOutMS:
        model.set(setting::animationDurationMS, value.toInt());
        return;
    case SheetField::taskbarShrinkPercent:
        model.set(setting::scaleFadeTaskbarShrink, value.toDouble() / 100.0);
        return;
    case SheetField::menuInset:
        model.set(setting::scaleFadeMenuInset, value.toDouble());
        return;
    case SheetField::scaleFadePower:
        model.set(setting::scaleFadePower, value.toDouble());
        return;
    case SheetField::scaleFadeTiming:
        model.set(setting::scaleFadeTiming, value.toString());
        return;
    default:
        break;
    }
    // Starts from the stored record or, failing that, the built-in one. The first edit of a type
    // thus stores all its other values too, and from then on the lookup finds the stored record.
    AnimationTuning t = animationTuningForType(model, type);
    const bool isRecordField = withRecordField(t, field, [&value](auto& member) {
        using T = std::remove_cvref_t<decltype(member)>;
        // Converts to the member's own type, with the reference stripped. A variant that cannot be
        // converted gives that type's default value, such as 0 or an empty string, and this is
        // stored.
        member = value.value<T>();
    });
    if (!isRecordField)
        return;
    // The whole record under the type's exact name, the other types as they were.
    AnimationTuningTable table = model.animationTypeTuning();
    // Works on a copy of the table and replaces the entry if the type already has one; the model
    // changes only through the set call below.
    table.insert(type, t);
    model.set(setting::animationTypeTuning, table);
}

QString sheetValueText(double value, int decimals, const QString& unit)
{
    // Any count of decimals other than 0 prints two: 0.5 with "%" becomes "0.50 %". With 0
    // decimals the value is rounded.
    return QString::asprintf(decimals == 0 ? "%.0f" : "%.2f", value) + u' ' + unit;
}

void restoreSheetDefaults(AppModel& model)
{
    restoreAnimationDefaults(model);
    // restoreAnimationDefaults leaves both durations alone, so they are set here: 250 for the
    // fade-out and 300 for the fade-in.
    model.set(setting::animationDurationMS, 250);
    model.saveAllSettings();
    model.set(setting::appContainerFadeInMS, 300);
    model.saveAllSettings();
}

} // namespace deze::panels::animation
