/*
 * Puts a menu button and a lock checkbox in one row and keeps both in step with the model.
 * Choosing an entry or ticking the box does not change the widgets directly: it writes a model
 * setting or calls the actions object, and the model's change notice then runs refresh, which sets
 * the button text and the tick. The menu is filled from scratch just before it opens or is asked
 * for, so its entries need no updating in between. Without an actions object the lock and
 * permission entries are left out and the checkbox is hidden.
 */
#include "switcher/views/PivoViewControls.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "shell/views/StatusPaintNote.h"
#include "switcher/SwitcherLog.h"
#include "platform/SystemInfo.h"
#include "shell/UnavailableReasons.h"
#include "switcher/SwitcherViewActions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTimer>
#include <QToolButton>

namespace deze::switcher {

using namespace Qt::StringLiterals;

namespace {

// The mode menu's button on the switcher's dark card: white text and no panel, even under the
// pointer. A style sheet drew it so, but under one Qt hands the style a new palette at every
// paint, and Fusion keys the menu arrow it keeps in Qt's pixmap cache by the palette: each paint
// left a picture and its key there for good. Drawn with the button's own palette, one is kept.
class PlainMenuButton final : public QToolButton {
public:
    using QToolButton::QToolButton;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        // Hover, press and checked states are cleared and auto-raise is set, so the style sees an
        // idle flat button and draws no panel. Dropping HasMenu keeps the style from adding its
        // own arrow beside the one drawn below.
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken | QStyle::State_On);
        option.state |= QStyle::State_AutoRaise;
        option.features &= ~QStyleOptionToolButton::HasMenu;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);
        // The arrow where the style sheet placed it: at the right, halfway down.
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = QRect(0, 0, arrowSide, arrowSide);
        // With the fixed width of 120 the centre lands at x = 113, so the 9 wide arrow covers 109
        // to 117.
        arrow.rect.moveCenter(QPoint(width() - arrowRightInset, height() / 2 + 2));
        painter.drawPrimitive(QStyle::PE_IndicatorArrowDown, arrow);
    }

private:
    static constexpr int arrowSide = 9, arrowRightInset = 7;
};

QIcon glyph(const QString& symbol, const QColor& ink)
{
    return QIcon(QPixmap::fromImage(
        appearance::Glyphs::image(symbol, 13, appearance::GlyphWeight::Regular, ink, 2.0)));
}
} // namespace

PivoViewControls::PivoViewControls(Fields fields, QWidget* parent)
    : QWidget(parent), fields_(std::move(fields))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    if (fields_.settingsStyle) {
        button_ = new QToolButton(this);
    } else {
        button_ = new PlainMenuButton(this);
        // The white goes into the button's own palette, which both the label and the arrow option
        // read when painting.
        QPalette palette = button_->palette();
        palette.setColor(QPalette::ButtonText, Qt::white);
        palette.setColor(QPalette::WindowText, Qt::white);
        button_->setPalette(palette);
    }
    button_->setObjectName(u"previewModeMenu"_s);
    button_->setPopupMode(QToolButton::InstantPopup);
    button_->setFixedWidth(120);
    button_->setAutoRaise(!fields_.settingsStyle);
    menu_ = new QMenu(button_);
    button_->setMenu(menu_);
    // Refilling on aboutToShow means the ticks and the permission status are those of the moment
    // of opening.
    connect(menu_, &QMenu::aboutToShow, this, &PivoViewControls::rebuildMenu);
    shell::notePaintsOf(*button_, lcSwitcher());
    row->addWidget(button_);
    // The checkbox is created even without actions and merely hidden, so refresh can use it
    // without a null check.
    lock_
        = new QCheckBox(fields_.settingsStyle ? u"Lock Open (Keep Pivo on screen)"_s : u"Lock Open"_s, this);
    lock_->setObjectName(u"lockOpen"_s);
    lock_->setVisible(fields_.actions != nullptr);
    if (!fields_.settingsStyle)
        lock_->setStyleSheet(u"QCheckBox { color: white; }"_s);
    connect(lock_, &QCheckBox::toggled, this, [this](bool on) {
        // Only a change away from the model's value acts.
        if (on != fields_.model.piVoLockOpen() && fields_.actions)
            fields_.actions->toggleLock();
        // Puts the tick back to the model's value, so a click that did not change the lock does
        // not leave the box showing something else.
        refresh();
    });
    row->addWidget(lock_);
    // The thumbnail size is not listened for, since neither the button nor the checkbox shows it.
    fields_.model.onChanges({ setting::piVoLockOpen, setting::piVoPreviewMode }, this, [this] { refresh(); });
    refresh();
    rebuildMenu();
}

// Passing no mode returns the button and the menu's tick to the saved setting. The setting itself
// is not written.
void PivoViewControls::setDisplayedMode(std::optional<PivoPreviewMode> mode)
{
    fields_.displayedMode = mode;
    refresh();
}

PivoPreviewMode PivoViewControls::effectiveMode() const
{
    return fields_.displayedMode.value_or(previewModeFromRaw(fields_.model.piVoPreviewMode()));
}

void PivoViewControls::refresh()
{
    button_->setText(rawValue(effectiveMode()));
    // Without the blocker setChecked would emit toggled, whose handler calls refresh again.
    const QSignalBlocker quiet(lock_);
    lock_->setChecked(fields_.model.piVoLockOpen());
}

QMenu* PivoViewControls::menu()
{
    rebuildMenu();
    return menu_;
}

// clear() deletes the actions the menu owns, so a QAction taken from an earlier build must not be
// kept. Most entries do their work through a zero timer, that is after the menu has finished
// handling the click; with this as the timer's context, the call is dropped if the controls are
// destroyed first.
void PivoViewControls::rebuildMenu()
{
    menu_->clear();
    const QColor ink = palette().color(QPalette::Text);
    AppModel& model = fields_.model;
    const bool locked = model.piVoLockOpen();
    if (fields_.actions) {
        menu_->addAction(glyph(locked ? u"checkmark.square.fill"_s : u"square"_s, ink), u"Lock Pivo Open"_s,
            this, [this] { QTimer::singleShot(0, this, [this] { fields_.actions->toggleLock(); }); });
        menu_->addSeparator();
    }
    // The tick follows the displayed mode, while choosing an entry writes the saved one. While a
    // displayed mode is set, a choice therefore does not move the tick by itself.
    const PivoPreviewMode current = effectiveMode();
    for (PivoPreviewMode mode : allPreviewModes) {
        QAction* item = menu_->addAction(rawValue(mode), this, [this, mode] {
            QTimer::singleShot(
                0, this, [this, mode] { fields_.model.set(setting::piVoPreviewMode, rawValue(mode)); });
        });
        if (mode == current)
            item->setIcon(glyph(u"checkmark"_s, ink));
    }
    menu_->addSeparator();
    // The size entries appear just for the two modes named here, judged by the displayed mode. The
    // setting is stored as a double, so "64 px" writes 64.0.
    if (current == PivoPreviewMode::tiles || current == PivoPreviewMode::thumbnails) {
        QMenu* sizes = menu_->addMenu(u"Size"_s);
        for (int size : thumbnailSizes) {
            sizes->addAction(QString::number(size) + u" px"_s, this, [this, size] {
                QTimer::singleShot(
                    0, this, [this, size] { fields_.model.set(setting::piVoThumbnailSize, double(size)); });
            });
        }
        menu_->addSeparator();
    }
    // Without actions the menu ends at the divider above, which QMenu hides by default when
    // nothing follows it; menuTitles still lists it as a last empty title.
    if (!fields_.actions)
        return;
    QAction* reset = menu_->addAction(
        u"Reset Permission Access"_s, this, [this] { fields_.actions->resetPermissionAccess(); });
    reset->setEnabled(fields_.actions->permissionResetAvailable());
    // Without the desktop's grants the capture is always allowed, and there is no page to open.
    const bool grants = model.desktopOffers(platform::DesktopFeature::PrivacyGrants);
    // The cross appears in one case: the desktop has grants and screen capture is not trusted.
    QAction* status = menu_->addAction(glyph(u"display"_s, ink),
        !grants || model.screenCaptureTrusted() ? u"\u2705"_s : u"\u274C"_s, this,
        [this] { QTimer::singleShot(0, this, [this] { fields_.actions->openPrivacySettings(); }); });
    status->setObjectName(u"captureStatus"_s);
    if (!grants) {
        status->setEnabled(false);
        for (QAction* off : { reset, status })
            off->setToolTip(shell::unavailable::privacyGrants);
        // QMenu shows no tooltips on its entries unless this is switched on.
        menu_->setToolTipsVisible(true);
    }
}

// Goes one submenu deep. With the size entries present, the list holds "Size", then "  64 px", "
// 80 px" and so on.
QStringList PivoViewControls::menuTitles()
{
    rebuildMenu();
    QStringList titles;
    for (QAction* action : menu_->actions()) {
        if (action->isSeparator()) {
            titles.append(QString());
            continue;
        }
        titles.append(action->text());
        if (QMenu* sub = action->menu()) {
            for (QAction* entry : sub->actions())
                titles.append(u"  "_s + entry->text());
        }
    }
    return titles;
}

} // namespace deze::switcher
