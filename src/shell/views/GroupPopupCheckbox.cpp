#include "shell/views/GroupPopupCheckbox.h"

#include <QSignalBlocker>

namespace deze::shell {

GroupPopupCheckbox::GroupPopupCheckbox(
    const QString& accessibilityLabel, std::function<void(bool)> changed, QWidget* parent)
    : QCheckBox(parent), changed_(std::move(changed))
{
    setAccessibleName(accessibilityLabel);
    setTristate(false);
    // The pop-up may not have the focus: a click must not spend itself taking it.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_MacSmallSize);
    connect(this, &QCheckBox::clicked, this, [this](bool checked) {
        if (changed_)
            changed_(checked);
    });
}

void GroupPopupCheckbox::setBound(bool on)
{
    const QSignalBlocker quiet(this);
    setChecked(on);
}

} // namespace deze::shell
