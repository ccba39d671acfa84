/*
 * Supplies the Settings window's content: the tab frame, the page behind each tab, and the answers
 * that the Quickly Launch and Favorites editors need from the window. build() has to run first,
 * because it stores the model and the window's actions that makePage() later reads. The frame is
 * given this object and the shared list state, so tab changes go through that state and not
 * through widgets. The two editors get this object as their host, and their calls are passed on to
 * the launch entries, the window controller and the prompts.
 */
#include "app/views/SettingsWindowContent.h"

#include "appearance/page/views/ApplicationWindowColorsView.h"
#include "taskbar/groups/views/AllWindowsGlyphViews.h"
#include "launchers/views/QuicklyLaunchEditorView.h"
#include "launchers/views/StartMenuFavoritesEditorView.h"
#include "model/AppModel.h"
#include "packages/editor/views/DezePackageEditorController.h"
#include "platform/Platform.h"
#include "shell/Requests.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "settings/views/TabChrome.h"
#include "settings/views/launchlist/LaunchAddMenu.h"
#include "settings/views/launchlist/LaunchSaveLoadMenu.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsTabState.h"
#include "settings/views/LaunchListView.h"
#include "settings/views/SettingsTabView.h"
#include "settings/views/TabChrome.h"
#include "startmenu/commands/CustomCommands.h"
#include "startmenu/commands/views/CustomCommandsManager.h"
#include "settings/views/help/HelpTab.h"
#include "settings/views/launchlist/LaunchAllItemsView.h"
#include "tools/homebrew/views/DezeHomebrewView.h"

#include <QPointer>

#include <memory>

namespace deze::app {

using settings::LaunchListTab;

// Services consists largely of references, so moving it here transfers the strings and callables
// while the referred objects stay with their owners. Those owners must outlive this object.
SettingsWindowContent::SettingsWindowContent(Services services) : services_(std::move(services))
{ }

SettingsWindowContent::~SettingsWindowContent() = default;

// A second call replaces the stored model and actions for pages made from then on; it does not
// reach into pages that already exist. The returned view belongs to the parent under Qt's
// ownership rules, so nothing here deletes it.
QWidget* SettingsWindowContent::build(
    AppModel& model, const panels::SettingsContentActions& actions, QWidget* parent)
{
    // Stored before the view is constructed: the view receives *this, and a page requested as
    // early as its constructor would otherwise dereference a null model_.
    model_ = &model;
    actions_ = actions;
    // Made once, with the window's first content: every card starts closed, and the sheets of a
    // tab still around keep their flags.
    if (!tabState_)
        tabState_ = std::make_unique<settings::SettingsTabState>(services_.platform.loginItems);
    return new settings::LaunchListView(model, services_.launchList.state(), *this, parent);
}

// Touches the shared list state and no widget, so it does not depend on build() having run. The
// view made there is given the same state object.
void SettingsWindowContent::selectSettingsTab()
{
    services_.launchList.state().selectTab(LaunchListTab::settings);
}

// Acts on the same controller that makes the Packager tab in makePage(), so the editor closed here
// is the one which that tab shows.
void SettingsWindowContent::closePackageEditor()
{
    services_.packageEditor.closeEditor();
}

void SettingsWindowContent::selectApplicationColorsTab()
{
    services_.launchList.state().showAppIcons();
}

// Has to stay in step with makePage(): a tab answered with true here needs a case there, or the
// caller gets a null page. makePage() also asks this for appIcons, to tell the Settings tab's
// header whether the icons page is available.
bool SettingsWindowContent::hasPage(LaunchListTab tab) const
{
    // There is no default label, so a compiler that warns about unhandled enumerators points here
    // when a tab is added. A value that matches no case falls through to false.
    switch (tab) {
    case LaunchListTab::settings:
    case LaunchListTab::all:
    case LaunchListTab::customCommands:
    case LaunchListTab::help:
    case LaunchListTab::homebrew:
    case LaunchListTab::quicklyLaunch:
    case LaunchListTab::favorites:
    case LaunchListTab::appIcons:
    case LaunchListTab::packager:
        return true;
    // Its page is not in this build.
    case LaunchListTab::tweaks:
        break;
    }
    return false;
}

// Makes a new page on each call and caches none, with the parent taking ownership. The model is
// dereferenced without a check, so build() must have run. The result is null for a tab without a
// case.
QWidget* SettingsWindowContent::makePage(LaunchListTab tab, QWidget* parent)
{
    switch (tab) {
    case LaunchListTab::all:
        return new settings::LaunchAllItemsView({ .model = *model_,
                                                    .controller = services_.launchList,
                                                    .entries = services_.entries,
                                                    .actions = services_.actions,
                                                    .requests = services_.requests,
                                                    .draggedFiles = services_.platform.draggedFiles,
                                                    .transfer = &services_.transfer },
            parent);
    case LaunchListTab::settings: {
        settings::SettingsTabState& state = *tabState_;
        // The cards are made before the tab that they tell of their changes.
        auto shown = std::make_shared<QPointer<settings::SettingsTabView>>();
        // The lambda shares ownership of the holder, so the holder lives as long as a card keeps
        // the callback. The QPointer inside is null until the view exists and becomes null again
        // when Qt destroys the view. A change reported while the cards are being made, or after
        // the tab is gone, therefore does nothing.
        auto tabStateChanged = [shown] {
            if (settings::SettingsTabView* view = shown->data())
                view->refresh();
        };
        // The initializer is evaluated before the view's constructor runs, which is why the
        // callback cannot capture the view itself. If the sheets callable is empty, the tab gets a
        // default-constructed set instead of a call that would throw std::bad_function_call.
        auto* view = new settings::SettingsTabView(
            { .header = { .model = *model_,
                  .faces = services_.startButtonFaces,
                  .launchList = services_.launchList,
                  .links = services_.contactLinks,
                  .versionText = services_.versionText,
                  .done = actions_.done,
                  .iconsPageAvailable = hasPage(LaunchListTab::appIcons),
                  .checkForUpdates = [&requests = services_.requests] { requests.checkForUpdates(); } },
                .permissions = services_.permissions,
                .requests = services_.requests,
                .state = state,
                .scheduler = services_.platform.scheduler,
                .clock = services_.platform.clock,
                .application = services_.applicationCard(*model_),
                .cards = services_.cards ? services_.cards(*model_, state, tabStateChanged)
                                         : settings::SettingsCardContents {},
                .sheets
                = services_.sheets ? services_.sheets(*model_, state) : settings::SettingsTabSheets {},
                .resizeForDeveloperOptions = actions_.resizeForDeveloperOptions,
                .showPresetsChooser = services_.showPresetsChooser },
            parent);
        *shown = view;
        // From this point the holder leads to the view, and a change reported by a card ends in
        // refresh().
        return view;
    }
    // This object is the editor's host: lookups, icon edits and add requests come back through the
    // LaunchEditorHost methods further down.
    case LaunchListTab::quicklyLaunch:
        return new launchers::QuicklyLaunchEditorView({ .model = *model_,
                                                          .launchers = services_.launchers,
                                                          .lists = services_.entries,
                                                          .host = *this,
                                                          .alerts = services_.alerts,
                                                          .requests = services_.requests,
                                                          .draggedFiles = services_.platform.draggedFiles },
            parent);
    // Takes the same inputs and the same host as the Quickly Launch editor. The host has a
    // launchEntry() overload for each of the two item types.
    case LaunchListTab::favorites:
        return new launchers::StartMenuFavoritesEditorView({ .model = *model_,
                                                               .launchers = services_.launchers,
                                                               .lists = services_.entries,
                                                               .host = *this,
                                                               .alerts = services_.alerts,
                                                               .requests = services_.requests,
                                                               .draggedFiles = services_.platform.draggedFiles },
            parent);
    case LaunchListTab::customCommands: {
        auto& commands = services_.commands;
        // The bumpRevision lambda captures this name by reference, which binds to the state object
        // and not to the local name, so the lambda stays usable after this function returns. The
        // state must outlive the page.
        auto& state = services_.launchList.state();
        // The header callback here takes two arguments and passes no parent to TabHeader, while
        // the ones for Homebrew and the icons page also receive the widget to put it within.
        return startmenu::makeCustomCommandsManager(
            { .store = commands.store(),
                .flows = commands.flows(),
                .transfer = commands.transfer(),
                .administrator = commands.administrator(),
                .defaults = model_->defaultsDomain(),
                .scheduler = services_.platform.scheduler,
                .alerts = services_.alerts,
                .requests = services_.requests,
                .bumpRevision = [&state] { state.raiseCommandsRevision(); },
                .close = actions_.done,
                .tabHeader = [](QWidget* title, QWidget* band) { return new settings::TabHeader(title, band); } },
            parent);
    }
    // The controller makes the page itself, since it owns the document being edited; the page is a
    // view onto that one editor.
    case LaunchListTab::packager:
        return services_.packageEditor.makeTab(*model_, parent);
    case LaunchListTab::help:
        return new settings::HelpTab(
            services_.launchList.state(), services_.requests, services_.platform.scheduler, parent);
    case LaunchListTab::homebrew:
        return new tools::DezeHomebrewView(
            { .homebrew = services_.homebrew,
                .brewCommands = services_.brewCommands,
                .requests = services_.requests,
                .header = [](QWidget* title, QWidget* band,
                              QWidget* within) { return new settings::TabHeader(title, band, within); } },
            parent);
    case LaunchListTab::appIcons: {
        // The glyph menu callback copies the model pointer and does not capture this, so the page
        // keeps the model it was made with even if a later build() stores another one in model_.
        auto* view = new appearance::ApplicationWindowColorsView(
            { .model = *model_,
                .page = services_.colorsPage,
                .rows = services_.colorsPageRows,
                .requests = services_.requests,
                .colorPicker = services_.colorPicker,
                .header = [](QWidget* title, QWidget* band,
                              QWidget* within) { return new settings::TabHeader(title, band, within); },
                .cancel = actions_.done,
                .scheduler = services_.platform.scheduler,
                .iconPicker = services_.iconPicker,
                .backgroundImages = services_.backgroundImages,
                .allWindowsGlyphMenu = [model = model_](QWidget* within) { return new AllWindowsGlyphMenu(*model, within); } },
            parent);
        // The tab state's focus requests, the one pending now and every later one.
        settings::LaunchListState& state = services_.launchList.state();
        // The connection below reports later changes only. Without this first call, a focus
        // request raised before the page was made would be lost.
        view->focusRow(state.appIconsFocusID(), state.appIconsFocusRequestID());
        // The view is the context object of the connection, so Qt drops the connection when the
        // page is destroyed and the lambda cannot run with a dangling pointer. Each signal passes
        // on the current row together with its request ID, so two requests for the same row can
        // still be told apart.
        QObject::connect(&state, &settings::LaunchListState::changed, view, [view, &state] {
            view->focusRow(state.appIconsFocusID(), state.appIconsFocusRequestID());
        });
        return view;
    }
    // Of the tabs listed in hasPage(), tweaks alone ends here. Callers should ask hasPage() first
    // or be ready for null.
    default:
        return nullptr;
    }
}

QWidget* SettingsWindowContent::makeTabHeader(QWidget* title, QWidget* band, QWidget* parent)
{
    return new settings::TabHeader(title, band, parent);
}

QWidget* SettingsWindowContent::makeAddMenu(QWidget* parent)
{
    return new settings::LaunchAddMenu(services_.entries, services_.actions, services_.requests, std::nullopt, parent);
}

QWidget* SettingsWindowContent::makeSaveLoadMenu(QWidget* parent)
{
    return new settings::LaunchSaveLoadMenu(services_.actions, &services_.transfer, parent);
}

namespace {
// Reduces a settings entry to what the editors may see. The favorite IDs become a yes or no: an
// entry with one ID and an entry with three both give hasFavorite true, and an empty list gives
// false.
launchers::LaunchEditorHost::Entry editorEntry(const settings::LaunchEntry& entry)
{
    return { .quicklyLaunchItem = entry.quicklyLaunchItem,
        .inQuicklyLaunch = entry.inQuicklyLaunch,
        .canQuicklyLaunch = entry.canQuicklyLaunch,
        .path = entry.path,
        .hasFavorite = !entry.favoriteIDs.isEmpty() };
}
} // namespace

// Looks the item up afresh on each call and hands out a converted value, so a result kept by the
// caller does not follow later changes. An item without a launch entry gives nullopt.
std::optional<launchers::LaunchEditorHost::Entry> SettingsWindowContent::launchEntry(const QuicklyLaunchItem& item)
{
    const auto entry = services_.entries.launchEntry(item);
    return entry ? std::optional(editorEntry(*entry)) : std::nullopt;
}

// The same lookup for a Start Menu favorite. Both overloads convert through editorEntry(), so a
// field added there reaches both editors.
std::optional<launchers::LaunchEditorHost::Entry> SettingsWindowContent::launchEntry(const StartFavorite& favorite)
{
    const auto entry = services_.entries.launchEntry(favorite);
    return entry ? std::optional(editorEntry(*entry)) : std::nullopt;
}

// The editor holds an item and not an entry, so the entry is found again first. When there is
// none, the call ends silently and the caller is not told that nothing changed.
void SettingsWindowContent::setLaunchEntryFavorite(const QuicklyLaunchItem& item, bool on)
{
    if (const auto entry = services_.entries.launchEntry(item))
        services_.entries.setLaunchEntryFavorite(*entry, on);
}

QImage SettingsWindowContent::launchIconForFavorite(const StartFavorite& favorite)
{
    return services_.entries.favoriteIcon(favorite);
}

void SettingsWindowContent::editQuicklyLaunchItemIcon(const QuicklyLaunchItem& item)
{
    services_.launchList.editQuicklyLaunchItemIcon(item);
}

// Asks the window controller for the focus and does not call the page, which may not exist yet. A
// page made in makePage() reads the wanted row from the list state.
void SettingsWindowContent::editIconKey(const QString& key)
{
    services_.launchList.requestAppIconsFocus(key);
}

// The state's current targets go into the prompt, and the answer is returned without being stored
// here. Applying it is up to the caller.
std::optional<launchers::LaunchAddTargets> SettingsWindowContent::askLaunchAddTargets()
{
    return services_.prompts.askLaunchAddTargets(services_.launchList.state().targets());
}

// Uses the targets currently held by the list state without prompting for them here, unlike
// askLaunchAddTargets(). A missing favoritesParent is passed on as it is.
void SettingsWindowContent::addShortcutFromApplications(const std::optional<QString>& favoritesParent)
{
    services_.entries.addShortcutFromApplications(services_.launchList.state().targets(), favoritesParent);
}

// The cast marks the result as dropped deliberately: the host interface returns nothing, so the
// editor does not learn whether the path could be shown.
void SettingsWindowContent::revealInFileManager(const QString& path)
{
    (void)services_.entries.revealInFileManager(path);
}

} // namespace deze::app
