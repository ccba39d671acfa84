/*
 * Lays the Dock's settings into a column the caller owns and wires them to the model, the Dock and
 * the alerts. The position lives in the model and is then applied to the Dock, while auto hide and
 * the delay go through DockSettings alone. The auto hide control's signal turns the delay picker
 * on and off.
 */
#include "settings/views/MacOSDockSettingsRows.h"

#include "appearance/Glyphs.h"
#include "model/AppModel.h"
#include "settings/views/MacOSDockAutoHideControl.h"
#include "settings/views/MacOSDockRevealDelayPicker.h"
#include "shell/Alerts.h"
#include "shell/UnavailableReasons.h"
#include "tracking/spaces/DockSettings.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The fixed width policy holds the caption at its natural width, leaving spare room to the row's
// stretch.
QLabel* secondary(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    return label;
}

} // namespace

// Waits for the answer and restarts only on the first button, so the order of the button list
// matters; any other response changes nothing.
void confirmDockRestart(tracking::DockSettings& dock, shell::Alerts& alerts)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Restart macOS Dock?"_s;
    alert.informativeText = u"The macOS Dock will quit and restart immediately. Continue?"_s;
    alert.buttons = { u"Restart Dock"_s, u"Cancel"_s };
    alert.placedAsModalWindow = true;
    if (alerts.presentTaskbarAlert(alert, 0.5).response == shell::alertFirstButton)
        dock.restartDock();
}

// The handlers keep references to the model, the Dock and the alerts, so all three must outlive
// the widgets made here.
void macOSDockSettingsRows(QVBoxLayout& column, AppModel& model, tracking::DockSettings& dock, shell::Alerts& alerts)
{
    QWidget* parent = column.parentWidget();
    const bool hasDock = dock.hasDock();

    auto* position = new QHBoxLayout;
    position->setSpacing(6);
    position->addWidget(secondary(u"MacOS Dock"_s, parent));
    auto* restart = new QToolButton(parent);
    restart->setObjectName(u"restartDock"_s);
    restart->setAutoRaise(true);
    restart->setFixedSize(24, 24);
    restart->setIconSize(QSize(18, 18));
    // The column may not have a parent widget yet; the glyph is then drawn in white.
    restart->setIcon(
        appearance::Glyphs::icon(u"arrow.clockwise.circle", 15, appearance::GlyphWeight::Semibold,
            parent ? parent->palette().color(QPalette::ButtonText) : QColor(Qt::white), 2.0));
    restart->setToolTip(hasDock ? u"Restart macOS Dock"_s : shell::unavailable::dock);
    restart->setEnabled(hasDock);
    QObject::connect(restart, &QToolButton::clicked, restart, [&dock, &alerts] { confirmDockRestart(dock, alerts); });
    position->addWidget(restart);
    position->addStretch(1);
    auto* side = new QComboBox(parent);
    side->setObjectName(u"macOSDockPosition"_s);
    side->setFixedWidth(100);
    for (const QString& item : { u"Default"_s, u"Bottom"_s, u"Left"_s, u"Right"_s })
        side->addItem(item, item);
    side->setEnabled(hasDock);
    if (!hasDock)
        side->setToolTip(shell::unavailable::dock);
    // Shows the model's value with signals blocked. A position that is no item gives index -1 and
    // clears the box.
    auto showSide = [side, &model] {
        const QSignalBlocker quiet(side);
        side->setCurrentIndex(side->findData(model.macOSDockPosition()));
    };
    QObject::connect(side, &QComboBox::activated, side, [side, &model, &dock](int index) {
        const QString chosen = side->itemData(index).toString();
        // The choice is stored before it is applied to the Dock. The model's change notice may
        // then run showSide, which only selects and so cannot start a second round.
        model.set(setting::macOSDockPosition, chosen);
        dock.applyMacOSDockPosition(chosen);
    });
    // Later changes arrive through the model; the direct call below supplies the starting value.
    model.onChange(setting::macOSDockPosition, side, showSide);
    showSide();
    position->addWidget(side, 0, Qt::AlignRight);
    column.addLayout(position);

    auto* autoHide = new MacOSDockAutoHideControl(dock, parent);
    column.addWidget(autoHide);

    auto* delay = new QHBoxLayout;
    delay->setSpacing(8);
    delay->addWidget(secondary(u"Reveal Delay"_s, parent));
    auto* picker = new MacOSDockRevealDelayPicker(dock, parent);
    delay->addWidget(picker, 0, Qt::AlignLeft);
    delay->addStretch(1);
    column.addLayout(delay);
    // The control has already emitted its first state by now. The picker read the stored state in
    // its own constructor, so the two agree from the start.
    QObject::connect(autoHide, &MacOSDockAutoHideControl::autoHideShown, picker,
        &MacOSDockRevealDelayPicker::followAutoHide);
}

} // namespace deze::settings
