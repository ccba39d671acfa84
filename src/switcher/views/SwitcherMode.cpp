/*
 * Keeps a mode's elements in step with the state: the shape stored when they were built is
 * compared with the current one, and the stored restylers run while the two match.
 */
#include "switcher/views/SwitcherMode.h"

#include "model/AppModel.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"

#include <QLabel>

namespace deze::switcher {

using namespace Qt::StringLiterals;

SwitcherMode::SwitcherMode(const SwitcherModeInputs& inputs, QWidget* parent)
    : QWidget(parent),
      model_(inputs.model),
      state_(inputs.state),
      actions_(inputs.actions),
      strips_(inputs.strips),
      hover_(inputs.hover)
{ }

bool SwitcherMode::restyle()
{
    // A restyler may look its record up by position, so on a changed shape it could read past the
    // end of a list or restyle the wrong element.
    if (shapeNow() != shape_)
        return false;
    for (const auto& restyle : restylers_)
        restyle();
    return true;
}

QStringList SwitcherMode::texts() const
{
    // Direct children only, which leaves out labels nested deeper, inside rows or tiles.
    QStringList found;
    for (const QLabel* label : findChildren<QLabel*>(u"sectionText"_s, Qt::FindDirectChildrenOnly))
        found.append(label->text());
    return found;
}

const QHash<QString, RunningAppItem>& SwitcherMode::windowTiles() const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const QHash<QString, RunningAppItem> none;
    return none;
}

void SwitcherMode::addHoverTarget(QWidget& place, const QString& key, std::function<void()> open)
{
    if (hover_)
        new shell::ExternalHoverOnlyDropTarget(
            *hover_, place, key, model_.dragHoverActivationSeconds(), std::move(open));
}

} // namespace deze::switcher
