/*
 * Ties a check box and a button to DockSettings. A click on the box writes to the Dock and then
 * reads the stored state back; construction and coming on screen read it too. These paths all end
 * in show(bool), which sets the box silently and emits autoHideShown for listeners.
 */
#include "settings/views/MacOSDockAutoHideControl.h"

#include "settings/views/SystemSettingsGlyph.h"
#include "shell/UnavailableReasons.h"
#include "tracking/spaces/DockSettings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

MacOSDockAutoHideControl::MacOSDockAutoHideControl(tracking::DockSettings& dock, QWidget* parent)
    : QWidget(parent), dock_(dock), toggle_(new QCheckBox(u"Auto Hide"_s, this)), settings_(new QPushButton(this))
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    toggle_->setObjectName(u"macOSDockAutoHideState"_s);
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
    settings_->setObjectName(u"dockSystemSettings"_s);
    settings_->setIcon(systemSettingsGlyph());
    settings_->setIconSize(QSize(23, 22));
    settings_->setToolTip(u"Desktop & Dock Settings"_s);
    row->addWidget(settings_, 0, Qt::AlignVCenter);
    row->addStretch(1);

    // Without a Dock the stored state shows, and nothing can be run.
    const bool hasDock = dock_.hasDock();
    toggle_->setEnabled(hasDock);
    settings_->setEnabled(hasDock);
    if (!hasDock)
        for (QWidget* off : std::initializer_list<QWidget*> { toggle_, settings_ })
            off->setToolTip(shell::unavailable::dock);
    connect(toggle_, &QCheckBox::toggled, this, [this](bool on) {
        dock_.setMacOSDockAutoHide(on);
        // What the Dock holds after the change, taken or not.
        show(dock_.storedAutoHideState());
    });
    connect(settings_, &QPushButton::clicked, this, [this] { dock_.openDockSettingsPane(); });
    // This first signal goes out before anyone can connect, so a listener has to fetch the
    // starting state itself.
    show(dock_.storedAutoHideState());
}

void MacOSDockAutoHideControl::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    show(dock_.currentMacOSDockAutoHide());
}

// Emits even when the value is unchanged. Its name hides QWidget::show() for callers that use this
// type.
void MacOSDockAutoHideControl::show(bool on)
{
    {
        // Without the blocker, setChecked would fire toggled and write the value just read back to
        // the Dock.
        const QSignalBlocker quiet(toggle_);
        toggle_->setChecked(on);
    }
    emit autoHideShown(on);
}

} // namespace deze::settings
