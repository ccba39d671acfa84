/*
 * Holds the shared state and sends nearly all writes, the blinks' highlights included, through
 * update, which emits changed() once for each field that really changes. A reaction that writes
 * several fields therefore emits several times, and a listener can see the states in between.
 */
#include "startmenu/StartMenuState.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

StartMenuState::StartMenuState(platform::Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      searchedTabBlink_(scheduler, [this](bool lit) { update(searchedTabHighlighted_, lit); }),
      runningOptionsBlink_(scheduler, [this](bool lit) { update(runningOptionsHighlighted_, lit); })
{ }

template<typename T> void StartMenuState::update(T& field, T value)
{
    if (field == value)
        return;
    field = std::move(value);
    emit changed();
}

void StartMenuState::setSelectedList(const QString& list)
{
    update(selectedList_, list);
}

void StartMenuState::setApplicationSearch(const QString& text)
{
    if (text == applicationSearch_)
        return;
    update(applicationSearch_, text);
    searchedTabBlink_.cancel();
    // Put out before the white-space return below, so clearing the search does not leave the tab
    // lit.
    update(searchedTabHighlighted_, false);
    if (text.trimmed().isEmpty())
        return;
    update(selectedList_, u"Search"_s);
    searchedTabBlink_.start();
}

void StartMenuState::setApplicationSearchFocused(bool focused)
{
    update(applicationSearchFocused_, focused);
}

void StartMenuState::setShowingApplicationsList(bool showing)
{
    update(showingApplicationsList_, showing);
}

void StartMenuState::setShowingFolderApplicationsList(bool showing)
{
    update(showingFolderApplicationsList_, showing);
}

void StartMenuState::setShowingCustomCommands(bool showing)
{
    update(showingCustomCommands_, showing);
}

void StartMenuState::hideTaskbarPopups()
{
    update(showingApplicationsList_, false);
    update(showingFolderApplicationsList_, false);
    update(showingCustomCommands_, false);
}

void StartMenuState::popupDismissGenerationChanged()
{
    update(showingCustomCommands_, false);
}

void StartMenuState::showRunningApplicationsOptions()
{
    // Clearing comes first because it also cancels a running search-tab blink; when the search is
    // already empty, that call returns early and changes nothing.
    setApplicationSearch(QString());
    update(showingApplicationsList_, false);
    update(applicationSearchFocused_, false);
    update(selectedList_, u"Running"_s);
    // Sent after the list is selected, so a listener already reads "Running" here, and sent even
    // when that list was selected before.
    emit runningApplicationsRefreshRequested();
    runningOptionsBlink_.cancel();
    runningOptionsBlink_.start();
}

void StartMenuState::startMenuDidOpen()
{
    // The other lists need no refresh on opening, so the request is limited to the Running list.
    if (selectedList_ == u"Running")
        emit runningApplicationsRefreshRequested();
}

void StartMenuState::stopStartMenuTasks()
{
    searchedTabBlink_.cancel();
    runningOptionsBlink_.cancel();
}

} // namespace deze::startmenu
