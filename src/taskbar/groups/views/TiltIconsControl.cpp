/*
 * Builds a settings row whose check box is tied to the tilt setting both ways and whose button
 * opens the tilt options in a modal window. A click writes to the model, and a change made
 * elsewhere comes back through the model's callback. The row keeps references to the model, modals
 * and requests, so these must outlive it.
 */
#include "taskbar/groups/views/TiltIconsControl.h"

#include "model/AppModel.h"
#include "shell/views/ContentModals.h"
#include "shell/views/StatusPaintNote.h"
#include "taskbar/TaskbarLog.h"
#include "taskbar/groups/views/TiltIconsOptions.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>

using namespace Qt::StringLiterals;

namespace deze {

// The returned function captures references, not copies, so it may be called only while all three
// objects live.
std::function<QWidget*(QWidget* parent)> TiltIconsControl::maker(
    AppModel& model, shell::ContentModals& modals, shell::Requests& requests)
{
    return [&model, &modals, &requests](
               QWidget* parent) -> QWidget* { return new TiltIconsControl(model, modals, requests, parent); };
}

TiltIconsControl::TiltIconsControl(
    AppModel& model, shell::ContentModals& modals, shell::Requests& requests, QWidget* parent)
    : QWidget(parent), model_(model), modals_(modals), requests_(requests)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->setAlignment(Qt::AlignVCenter);
    enabled_ = new QCheckBox(tr("Tilt Icons"), this);
    enabled_->setChecked(model_.tiltIconsEnabled());
    row->addWidget(enabled_);
    shell::notePaintsOf(*enabled_, lcTaskbar(), u"check:Tilt Icons"_s);
    options_ = new QPushButton(tr("Options…"), this);
    options_->setAutoDefault(false);
    row->addWidget(options_);
    connect(
        enabled_, &QCheckBox::toggled, this, [this](bool on) { model_.set(setting::tiltIconsEnabled, on); });
    model_.onChange(setting::tiltIconsEnabled, this, [this] {
        // Without the block, showing the model's value would emit toggled and write the setting
        // again.
        const QSignalBlocker block(enabled_);
        enabled_->setChecked(model_.tiltIconsEnabled());
    });
    connect(options_, &QPushButton::clicked, this, [this] { openOptions(); });
}

void TiltIconsControl::openOptions()
{
    // The close action needs the id that present() returns, so the options start without one and
    // get it afterwards.
    auto* options = new TiltIconsOptions(model_, requests_, {});
    window_ = modals_.present(tr("Tilt Icons"), options, QSize(560, 360));
    options->setCloseAction(modals_.closeAction(window_));
}

} // namespace deze
