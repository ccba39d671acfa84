/*
 * Holds the data behind one showing of the switcher and announces changes through a single
 * changed() signal that carries no detail, so a listener has to read back what it needs. A showing
 * starts with prepareForShow and its data is dropped by resetState; both go through clearForShow.
 * Some setters return silently when nothing would change, while those taking whole lists emit on
 * every call.
 */
#include "switcher/PivoSwitcherState.h"

namespace deze::switcher {

// Emits nothing itself: both callers finish the groups first and then signal once, so listeners
// never see new groups beside an old selection. The preview mode is left alone and carries over to
// the next showing.
void PivoSwitcherState::clearForShow()
{
    selection_ = {};
    expansionOverrides_.clear();
    previousStripWindows_.clear();
    workspaces_.clear();
    recentTabWindows_.clear();
    thumbnailImage_ = {};
    thumbnailImages_.clear();
    closedWindowIDs_.clear();
    frozenActive_.clear();
    frozenPrevious_.clear();
    scrollRequestTarget_ = pivo::lock;
    ++scrollRequestSerial_;
}

void PivoSwitcherState::prepareForShow(
    QList<RunningAppGroup> priorityGroups, QList<RunningAppGroup> normalGroups)
{
    clearForShow();
    priorityGroups_ = std::move(priorityGroups);
    normalGroups_ = std::move(normalGroups);
    Q_EMIT changed();
}

void PivoSwitcherState::resetState()
{
    clearForShow();
    priorityGroups_.clear();
    normalGroups_.clear();
    Q_EMIT changed();
}

bool PivoSwitcherState::isApplicationExpanded(const QString& id) const
{
    // An explicit override wins even when it is false: a selected group overridden to false stays
    // collapsed until the override is removed, then expands again through the selection.
    if (const auto it = expansionOverrides_.constFind(id); it != expansionOverrides_.cend())
        return *it;
    return selection_.applicationID == id;
}

void PivoSwitcherState::setSelection(Selection selection)
{
    if (selection_ == selection)
        return;
    selection_ = std::move(selection);
    Q_EMIT changed();
}

void PivoSwitcherState::setLists(TaskList previousStrip, WorkspaceList workspaces, TaskList recentTabs)
{
    previousStripWindows_ = std::move(previousStrip);
    workspaces_ = std::move(workspaces);
    recentTabWindows_ = std::move(recentTabs);
    Q_EMIT changed();
}

void PivoSwitcherState::setGroups(QList<RunningAppGroup> priorityGroups, QList<RunningAppGroup> normalGroups)
{
    priorityGroups_ = std::move(priorityGroups);
    normalGroups_ = std::move(normalGroups);
    Q_EMIT changed();
}

void PivoSwitcherState::setPreviewMode(PivoPreviewMode mode)
{
    if (previewMode_ == mode)
        return;
    previewMode_ = mode;
    Q_EMIT changed();
}

void PivoSwitcherState::setThumbnailImage(QImage image)
{
    // Only null over null is skipped; pictures are not compared, so setting an equal one still
    // signals.
    if (thumbnailImage_.isNull() && image.isNull())
        return;
    thumbnailImage_ = std::move(image);
    Q_EMIT changed();
}

void PivoSwitcherState::setTileImage(const QString& key, QImage image)
{
    thumbnailImages_.insert(key, std::move(image));
    Q_EMIT changed();
}

void PivoSwitcherState::clearThumbnailImages()
{
    if (thumbnailImages_.isEmpty())
        return;
    thumbnailImages_.clear();
    Q_EMIT changed();
}

void PivoSwitcherState::addClosedWindowID(const QString& id)
{
    if (closedWindowIDs_.contains(id))
        return;
    closedWindowIDs_.insert(id);
    Q_EMIT changed();
}

void PivoSwitcherState::setFrozenStripWindowIDs(StringSet active, StringSet previous)
{
    frozenActive_ = std::move(active);
    frozenPrevious_ = std::move(previous);
    Q_EMIT changed();
}

void PivoSwitcherState::setExpansionOverride(const QString& id, bool expanded)
{
    expansionOverrides_.insert(id, expanded);
    Q_EMIT changed();
}

void PivoSwitcherState::removeExpansionOverride(const QString& id)
{
    if (expansionOverrides_.remove(id))
        Q_EMIT changed();
}

void PivoSwitcherState::requestScroll(const QString& target)
{
    scrollRequestTarget_ = target;
    // The serial tells repeated requests apart: two for the same target take it from 4 to 6 while
    // the target stays equal.
    ++scrollRequestSerial_;
    Q_EMIT changed();
}

} // namespace deze::switcher
