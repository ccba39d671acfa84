/*
 * Builds two widgets for one setting, a titled checkbox and a compact pill, each with the tab's
 * glyph beside it. Both take their parts from enabledBox, which ties a checkbox to the model in
 * both directions, and glyphView, which shows or hides the glyph as the stored one changes. The
 * constructors then only lay the parts out.
 */
#include "settings/views/AllWindowsTabToggle.h"

#include "appearance/views/DezeAllWindowsGlyphView.h"
#include "model/AppModel.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

const QString title = u"Use the ALL Windows Tab"_s;

QCheckBox* enabledBox(AppModel& model, const QString& text, QWidget* parent)
{
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(u"allWindowsTabEnabled"_s);
    QObject::connect(box, &QCheckBox::toggled, box, [&model](bool on) { model.set(setting::allWindowsTabEnabled, on); });
    // Copies the model's value into the box. The blocker keeps setChecked from emitting toggled,
    // which would write the value straight back to the model.
    auto show = [box, &model] {
        const QSignalBlocker quiet(box);
        box->setChecked(model.allWindowsTabEnabled());
    };
    model.onChange(setting::allWindowsTabEnabled, box, show);
    // A new box starts unticked, so the stored value is shown once by hand.
    show();
    return box;
}

// The glyph takes no room when none is stored.
DezeAllWindowsGlyphView* glyphView(AppModel& model, QWidget* parent)
{
    auto* glyph = new DezeAllWindowsGlyphView(model, parent);
    glyph->setFixedSize(16, 16);
    // The row layout skips a hidden widget, so the fixed 16 by 16 size costs nothing while there
    // is no glyph.
    auto show = [glyph] { glyph->setVisible(glyph->drawsGlyph()); };
    model.onChange(setting::allWindowsGlyph, glyph, show);
    show();
    return glyph;
}

} // namespace

AllWindowsTabToggle::AllWindowsTabToggle(AppModel& model, QWidget* parent)
    : QWidget(parent), box_(enabledBox(model, title, this)), glyph_(glyphView(model, this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    row->addWidget(glyph_, 0, Qt::AlignVCenter);
    // The stretch takes the spare width and keeps box and glyph together at the leading edge.
    row->addStretch(1);
}

AllWindowsTabCompactToggle::AllWindowsTabCompactToggle(AppModel& model, QWidget* parent)
    : QWidget(parent), box_(enabledBox(model, QString(), this)), glyph_(glyphView(model, this))
{
    // The box has no text here, so its accessible name is what tells a screen reader what it
    // switches.
    box_->setAccessibleName(title);
    setToolTip(title);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(6, 3, 6, 3);
    row->setSpacing(4);
    row->addWidget(box_, 0, Qt::AlignVCenter);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::VLine);
    divider->setFixedHeight(16);
    row->addWidget(divider, 0, Qt::AlignVCenter);
    row->addWidget(glyph_, 0, Qt::AlignVCenter);
    auto* tab = new QLabel(u"Tab"_s, this);
    tab->setForegroundRole(QPalette::PlaceholderText);
    row->addWidget(tab, 0, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// A parent paints before its children, so this faint white, 5 percent opaque, lies behind the box,
// glyph and label.
void AllWindowsTabCompactToggle::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgbF(1, 1, 1, 0.05f));
    p.drawRoundedRect(QRectF(rect()), 6, 6);
}

} // namespace deze::settings
