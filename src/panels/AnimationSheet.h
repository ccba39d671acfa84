#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

namespace deze {
class AppModel;
}

// What the "Configure Animation" sheet shows for one animation type and how each control reads
// and writes the model: the type's tuning record, the shared durations and the Scale + Fade
// settings. The sheet keeps no copy; every read and write goes through here.
namespace deze::panels::animation {

enum class SheetField {
    fadeInMS,
    fadeOutMS,
    taskbarShrinkPercent,
    menuInset,
    scaleFadePower,
    scaleFadeTiming,
    anchor,
    verticalOnly,
    travel,
    offsetX,
    offsetY,
    fadeInCurve,
    fadeOutCurve,
    fadePower,
    taskbarTravel,
    menuTravel,
    snapPoint,
    snapMenuOpacity,
    snapMenuDuration,
};

struct SheetRow {
    enum class Kind { text, stepper, caption, slider, picker, toggle };
    Kind kind = Kind::text;
    // The row's label; for a text or caption row its whole text.
    QString label;
    SheetField field = SheetField::fadeInMS;
    double minimum = 0;
    double maximum = 0;
    double step = 1;
    // The value text: whole numbers or two decimals, then a space and the unit.
    int decimals = 0;
    QString unit;
    QStringList choices;
    // Travel rows stand in their own centred column.
    bool travelGroup = false;
};

// The rows between the sheet's two dividers for `type`, given what the type's record says now.
std::vector<SheetRow> sheetRows(const AppModel& model, const QString& type);

QVariant sheetValue(const AppModel& model, const QString& type, SheetField field);
// Record fields store the whole record of `type` into the tuning table; the rest go to their
// own settings.
void setSheetValue(AppModel& model, const QString& type, SheetField field, const QVariant& value);

// "12 px", "0.25 " (no unit still ends in a space).
QString sheetValueText(double value, int decimals, const QString& unit);

// The restore button: the tuning and Scale + Fade values back to their defaults, and the two
// durations back to 250 and 300 ms, saved.
void restoreSheetDefaults(AppModel& model);

} // namespace deze::panels::animation
