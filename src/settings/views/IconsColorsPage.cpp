/*
 * Creates the colours view from stored services and steers it to the row that the tab state asks
 * for. Building passes the current focus request on at once, then repeats this whenever the state
 * reports a change. The inputs are mostly references, so the objects behind them must outlive the
 * page and its views.
 */
#include "settings/views/IconsColorsPage.h"

#include "appearance/page/views/ApplicationWindowColorsView.h"
#include "settings/LaunchListState.h"

namespace deze::settings {

IconsColorsPage::IconsColorsPage(Inputs inputs) : in_(std::move(inputs))
{ }

QWidget* IconsColorsPage::build(const shell::SettingsPageContext& window, QWidget* parent)
{
    // The inputs are passed on without being moved from, so build can run again for a fresh view.
    auto* view
        = new appearance::ApplicationWindowColorsView({ .model = window.model,
                                                          .page = in_.page,
                                                          .rows = in_.rows,
                                                          .requests = in_.requests,
                                                          .colorPicker = in_.colorPicker,
                                                          .cancel = window.window.done,
                                                          .scheduler = in_.scheduler,
                                                          .iconPicker = in_.iconPicker,
                                                          .backgroundImages = in_.backgroundImages,
                                                          .allWindowsGlyphMenu = in_.allWindowsGlyphMenu },
            parent);
    // The tab state's focus requests, the one pending now and every later one.
    LaunchListState& state = in_.state;
    // A request made before the view existed has already sent its signal, so it is read here
    // directly.
    view->focusRow(state.appIconsFocusID(), state.appIconsFocusRequestID());
    // The signal brings no details, so the lambda reads the current ID and request ID each time.
    // With the view as context, the connection ends when the view is destroyed.
    QObject::connect(&state, &LaunchListState::changed, view,
        [view, &state] { view->focusRow(state.appIconsFocusID(), state.appIconsFocusRequestID()); });
    return view;
}

} // namespace deze::settings
