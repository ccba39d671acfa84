/*
 * Makes the small widgets that the appearance panels share, from tinted glyphs and titles to
 * pickers and color wells. Headers and plain labels come from one helper, symbolRow, and differ by
 * a flag. boundPicker ties a combo box to a stored text in both directions: it reads through the
 * binding's get, writes through its set and shows the value again when the binding reports a
 * change.
 */
#include "settings/views/cards/AppearanceRowParts.h"

#include "appearance/Glyphs.h"
#include "settings/SettingsLog.h"
#include "settings/views/ColorWell.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

// The color is read from the palette at the time of the call, so an icon already made keeps its
// tint when the palette changes later.
QIcon symbolIcon(QStringView symbol, double pointSize, const QWidget& within)
{
    return appearance::Glyphs::icon(symbol, pointSize, appearance::GlyphWeight::Regular,
        within.palette().color(within.foregroundRole()), 2.0);
}

double panelHeaderPointSize(const QWidget& within)
{
    // 14 beside a 13-point body text.
    return within.font().pointSizeF() * 14.0 / 13.0;
}

namespace {

QWidget* symbolRow(const QString& text, QStringView symbol, QWidget* parent, bool header)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    auto* title = new QLabel(text, row);
    title->setObjectName(header ? u"panelTitle"_s : u"labelText"_s);
    if (header) {
        QFont font = title->font();
        font.setPointSizeF(panelHeaderPointSize(*title));
        font.setWeight(QFont::DemiBold);
        title->setFont(font);
        title->setForegroundRole(QPalette::PlaceholderText);
    }
    auto* mark = new QLabel(row);
    // Copies the title's role before the glyph is drawn, so a header's mark is as muted as its
    // text.
    mark->setForegroundRole(title->foregroundRole());
    // Read after the header font is set, so the mark matches its text: with a 13-point body font,
    // 14 in a header and 13 in a label.
    const double size = title->font().pointSizeF();
    mark->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(
        symbol, size, appearance::GlyphWeight::Regular, mark->palette().color(mark->foregroundRole()), 2.0)));
    layout->addWidget(mark);
    layout->addWidget(title);
    layout->addStretch(1);
    return row;
}

} // namespace

QWidget* panelHeader(const QString& title, QStringView symbol, QWidget* parent)
{
    return symbolRow(title, symbol, parent, true);
}

QWidget* symbolLabel(const QString& text, QStringView symbol, QWidget* parent)
{
    return symbolRow(text, symbol, parent, false);
}

QLabel* secondaryText(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QFrame* divider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setForegroundRole(QPalette::Mid);
    line->setContentsMargins(0, 2, 0, 2);
    return line;
}

QComboBox* boundPicker(
    const QList<PickerOption>& options, shell::SettingBinding<QString> value, int width, QWidget* parent)
{
    auto* picker = new QComboBox(parent);
    picker->setFixedWidth(width);
    for (const PickerOption& option : options)
        picker->addItem(option.shown, option.stored);
    auto show = [picker, get = value.get] {
        // Keeps listeners on the picker from taking this refresh for a change.
        const QSignalBlocker quiet(picker);
        picker->setCurrentIndex(picker->findData(get()));
    };
    // `activated` fires for a user's pick and not for setCurrentIndex, so showing a value never
    // writes it back. The final show reads the binding again, so the picker displays what is
    // stored even if the setter kept another value.
    QObject::connect(picker, &QComboBox::activated, picker, [picker, set = value.set, show](int index) {
        set(picker->itemData(index).toString());
        show();
    });
    value.follow(picker, show);
    // The options must be in the box by now, because findData searches them.
    show();
    // Noted under the name its row gives it.
    shell::notePaintsOf(*picker, lcSettings());
    return picker;
}

ColorWell* colorWell(
    shell::SettingBinding<QColor> color, appearance::TabSystemColorPicker& picker, int width, QWidget* parent)
{
    auto* well = new ColorWell(std::move(color), picker, parent);
    well->setFixedWidth(width);
    return well;
}

} // namespace deze::settings
