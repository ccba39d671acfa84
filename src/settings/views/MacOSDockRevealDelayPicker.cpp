/*
 * Offers the reveal delays as combo box items whose data is the text DockSettings stores. A pick
 * is written to the Dock, then the selection is read back, so the box shows what was kept.
 */
#include "settings/views/MacOSDockRevealDelayPicker.h"

#include "shell/UnavailableReasons.h"
#include "tracking/spaces/DockSettings.h"

#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

MacOSDockRevealDelayPicker::MacOSDockRevealDelayPicker(tracking::DockSettings& dock, QWidget* parent)
    : QComboBox(parent), dock_(dock)
{
    setObjectName(u"macOSDockRevealDelay"_s);
    setFixedWidth(100);
    addItem(u"Instant"_s, u"0"_s);
    addItem(u"Default"_s, u"Default"_s);
    // The separator takes an index of its own: it sits at 2, and "100 ms" at 3.
    insertSeparator(count());
    for (int ms : { 100, 200, 300, 400, 500, 600, 700, 800, 900, 1000, 1500, 2000 })
        addItem(QString::number(ms) + u" ms"_s, QString::number(ms));
    // The activated signal comes only from the user's choice, not from selections made by code.
    connect(this, &QComboBox::activated, this, [this](int index) {
        dock_.setDockRevealDelay(itemData(index).toString());
        showSelection();
    });
    showSelection();
    followAutoHide(dock_.storedAutoHideState());
    if (!dock_.hasDock())
        setToolTip(shell::unavailable::dock);
}

void MacOSDockRevealDelayPicker::followAutoHide(bool on)
{
    // Both conditions are needed: auto-hide may be stored as on where there is no Dock.
    setEnabled(on && dock_.hasDock());
}

void MacOSDockRevealDelayPicker::showSelection()
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(dock_.storedRevealDelay()));
}

} // namespace deze::settings
