#include "settings/views/DezeSpeedOverriddenMark.h"

#include "model/AppModel.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

DezeSpeedOverriddenMark::DezeSpeedOverriddenMark(QWidget& control, AppModel& model, QStringView item)
    : QObject(&control), control_(control), model_(model), item_(item.toString()), ownHelp_(control.toolTip())
{
    model_.onChange(setting::machineSpeedLevel, this, [this] { show(); });
    model_.onChange(state::machineSpeedRevision, this, [this] { show(); });
    // The switches are stored straight in the user defaults; the coalesced change follows them.
    connect(&model_, &AppModel::changed, this, [this] { show(); });
    show();
}

QString DezeSpeedOverriddenMark::help(int level)
{
    return u"Overridden by Machine speed ("_s + levelName(level)
        + u"). See Speed Override Options in Developer & Expert Settings."_s;
}

void DezeSpeedOverriddenMark::show()
{
    const int level = model_.machineSpeedLevel();
    const bool overridden = level < 2 && model_.isSpeedOverrideOn(item_, level);
    if (overridden == overridden_ && (!overridden || level == shownLevel_))
        return;
    overridden_ = overridden;
    shownLevel_ = level;
    if (overridden) {
        auto* dim = new QGraphicsOpacityEffect(&control_);
        dim->setOpacity(0.4);
        control_.setGraphicsEffect(dim);
        control_.setToolTip(help(level));
    } else {
        control_.setGraphicsEffect(nullptr);
        control_.setToolTip(ownHelp_);
    }
}

} // namespace deze::settings
