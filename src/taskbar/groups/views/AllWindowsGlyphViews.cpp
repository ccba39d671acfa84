/*
 * Lets the user pick the All Windows glyph and shows the current one in the options. The link and
 * the stacks button hold no copy of the glyph: a choice goes from the menu item's data through
 * choose() into the model, and the button repaints from the model when told of a change. The maker
 * functions return factories, so other pages can create these widgets without knowing their
 * classes. All of it keeps references to the model, which must outlive the widgets and the
 * factories.
 */
#include "taskbar/groups/views/AllWindowsGlyphViews.h"

#include "appearance/Glyphs.h"
#include "appearance/views/DezeTapGlyph.h"
#include "model/AppModel.h"
#include "taskbar/effects/views/MenuTitle.h"
#include "taskbar/groups/AllWindowsGlyph.h"
#include "tracking/utilities/AllWindows.h"

#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QThread>

using namespace Qt::StringLiterals;

namespace deze {

using appearance::Glyphs;
using appearance::GlyphWeight;

DezeAllWindowsGlyphPicker::DezeAllWindowsGlyphPicker(AppModel& model, QObject* parent)
    : QObject(parent), model_(model)
{ }

QMenu* DezeAllWindowsGlyphPicker::buildMenu(QWidget* parent)
{
    auto* menu = new QMenu(parent);
    // Read once per menu: the ticks show the glyph stored when the menu was built, and each
    // presentation builds a new one.
    const QString stored = model_.allWindowsGlyph();
    for (const tracking::AllWindowsGlyphChoice& choice : tracking::AllWindows::allWindowsGlyphChoices()) {
        QAction* item = menu->addAction(menuTitle(choice.title));
        // An unknown symbol leaves the title plain.
        if (!choice.symbol.isEmpty() && Glyphs::isAvailable(choice.symbol)) {
            item->setIcon(menuGlyphIcon(*menu, choice.symbol));
            item->setIconVisibleInMenu(true);
        }
        // The symbol travels in the item's data, where choose() reads it back; the title is for
        // display only.
        item->setData(choice.symbol);
        item->setCheckable(true);
        item->setChecked(choice.symbol == stored);
        connect(item, &QAction::triggered, this, [this, item] { choose(item); });
    }
    return menu;
}

void DezeAllWindowsGlyphPicker::presentAllWindowsGlyphMenu(std::function<void()> onChange)
{
    Q_ASSERT(QThread::currentThread() == thread());
    // Set before the menu opens, because choose() calls whatever is held here.
    onChange_ = std::move(onChange);
    QMenu* menu = buildMenu();
    // The menu has no parent here and popup() returns at once, so the menu has to outlive this
    // call and delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(QCursor::pos());
}

void DezeAllWindowsGlyphPicker::choose(const QAction* item)
{
    Q_ASSERT(QThread::currentThread() == thread());
    const QVariant data = item ? item->data() : QVariant();
    // A missing item, or data that is not a string, gives an empty symbol; both settings are
    // written even then.
    const QString symbol = data.typeId() == QMetaType::QString ? data.toString() : QString();
    model_.set(setting::allWindowsGlyph, symbol);
    // Both settings are stored before the callback runs, so a redraw it asks for already finds the
    // new glyph.
    model_.set(setting::allWindowsGlyphChosen, true);
    if (onChange_)
        onChange_();
}

std::function<QWidget*(QWidget* parent)> AllWindowsGlyphMenu::maker(AppModel& model)
{
    return [&model](QWidget* parent) -> QWidget* { return new AllWindowsGlyphMenu(model, parent); };
}

AllWindowsGlyphMenu::AllWindowsGlyphMenu(AppModel& model, QWidget* parent)
    : QAbstractButton(parent), picker_(new DezeAllWindowsGlyphPicker(model, this))
{
    setText(tr("Change Icon"));
    setCursor(Qt::PointingHandCursor);
    QFont f = font();
    f.setPointSizeF(10);
    f.setItalic(true);
    setFont(f);
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Whatever shows the glyph redraws once it changed.
        QPointer<QWidget> top = window();
        // The picker keeps this callback after the menu has closed, so the window is held by a
        // guarded pointer that turns null when the window is destroyed.
        picker_->presentAllWindowsGlyphMenu([top] {
            if (top)
                top->update();
        });
    });
}

QSize AllWindowsGlyphMenu::sizeHint() const
{
    // The text is drawn centred, so this leaves 2 free at each side and 1 above and below.
    return fontMetrics().size(Qt::TextSingleLine, text()) + QSize(4, 2);
}

void AllWindowsGlyphMenu::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setPen(palette().color(QPalette::Link));
    p.drawText(rect(), Qt::AlignCenter, text());
}

namespace {

// The glyph button: the overlay text, the glyph or "None" in italics, with the tap mark over its
// top-trailing corner.
class StacksGlyphButton final : public QAbstractButton {
public:
    StacksGlyphButton(AppModel& model, QWidget* parent) : QAbstractButton(parent), model_(model)
    {
        // The label is worked out from these two settings at each paint, so a change of either
        // needs only a repaint. Passing `this` ties the subscription to the button.
        model_.onChanges(
            { setting::freePresetGroupOverlay, setting::allWindowsGlyph }, this, [this] { update(); });
    }

    StacksGlyphButtonLabel label() const
    {
        return stacksGlyphButtonLabel(model_.freePresetGroupOverlay(), model_.allWindowsGlyph());
    }
    QSize sizeHint() const override { return { 40, 22 }; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QColor c = palette().color(QPalette::WindowText);
        if (!isEnabled())
            c.setAlphaF(0.5f);
        const StacksGlyphButtonLabel l = label();
        // Keeps 10 free at the right and 4 at the top for the tap mark: at the hinted 40 by 22 the
        // content gets 30 by 18.
        const QRectF box(0, 4, width() - 10, height() - 4);
        if (l.kind == StacksGlyphButtonLabel::Kind::Glyph) {
            Glyphs::draw(p, box, l.content, 12, GlyphWeight::Regular, c);
        } else {
            QFont f = font();
            f.setItalic(l.kind == StacksGlyphButtonLabel::Kind::None);
            p.setFont(f);
            p.setPen(c);
            p.drawText(box, Qt::AlignCenter, l.content);
        }
    }

private:
    AppModel& model_;
};

} // namespace

std::function<QWidget*(QWidget* parent)> StacksGlyphWithoutLabelsToggle::maker(
    AppModel& model, std::function<void(const QString& row)> openIconSettings)
{
    // The factory keeps its own copy of the callback and passes a copy to each widget, so it can
    // be called more than once.
    return [&model, openIconSettings = std::move(openIconSettings)](QWidget* parent) -> QWidget* {
        return new StacksGlyphWithoutLabelsToggle(model, parent, openIconSettings);
    };
}

StacksGlyphWithoutLabelsToggle::StacksGlyphWithoutLabelsToggle(
    AppModel& model, QWidget* parent, std::function<void(const QString& row)> openIconSettings)
    : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    show_ = new QCheckBox(this);
    show_->setObjectName(u"showStacksGlyph"_s);
    show_->setAccessibleName(tr("Show")); // the label itself is hidden
    show_->setToolTip(tr("Show the stacks glyph on group tabs"));
    // Done before toggled is connected, so showing the stored state does not write it back.
    show_->setChecked(model.showStacksGlyphWithoutLabels());
    AppModel* m = &model;
    connect(show_, &QCheckBox::toggled, this, [m](bool on) { m->set(setting::showStacksGlyphWithoutLabels, on); });
    // Brings changes made elsewhere into the box. setChecked() emits toggled only when the state
    // differs, so the two connections cannot keep triggering each other.
    model.onChange(setting::showStacksGlyphWithoutLabels, this,
        [this, m] { show_->setChecked(m->showStacksGlyphWithoutLabels()); });
    row->addWidget(show_, 0, Qt::AlignVCenter);
    button_ = new StacksGlyphButton(model, this);
    button_->setObjectName(u"stacksGlyphButton"_s);
    button_->setToolTip(tr("Choose this glyph in Application Icons & Window Colors (All Windows Tab)"));
    // Enabled once the window it sits in can open the icon settings.
    button_->setEnabled(bool(openIconSettings));
    if (openIconSettings)
        connect(button_, &QAbstractButton::clicked, this,
            [open = std::move(openIconSettings)] { open(iconSettingsRow); });
    row->addWidget(button_, 0, Qt::AlignVCenter);
    // The tap mark at 0.7, 10 points to the trailing side and up; clicks pass through it.
    auto* tap = new appearance::DezeTapGlyph(0.7, this);
    tap->setObjectName(u"stacksGlyphTap"_s);
    tap->attach(*button_, QPoint(10, -10));
}

} // namespace deze
