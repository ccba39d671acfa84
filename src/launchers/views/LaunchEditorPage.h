/*
 * Adapts an editor widget class to the Settings window's page interface. The page keeps six
 * service references from its construction, and build() joins them with the window's model to make
 * an EditorView under the given parent. Because the page holds references and owns none of the
 * services, they must all outlive it.
 */
#pragma once

#include "shell/SettingsPage.h"

namespace deze::platform {
class DraggedFiles;
}
namespace deze::shell {
class Alerts;
class Requests;
} // namespace deze::shell

namespace deze::launchers {

class LaunchEditorHost;
class LaunchListMoves;
class Launchers;

// A Settings window tab showing one of the launch-list editors (`QuicklyLaunchEditorView`,
// `StartMenuFavoritesEditorView`): both take the same services.
template<class EditorView> class LaunchEditorPage final : public shell::SettingsPage {
public:
    LaunchEditorPage(Launchers& launchers, LaunchListMoves& lists, LaunchEditorHost& host,
        shell::Alerts& alerts, shell::Requests& requests, platform::DraggedFiles& draggedFiles)
        : launchers_(launchers),
          lists_(lists),
          host_(host),
          alerts_(alerts),
          requests_(requests),
          draggedFiles_(draggedFiles)
    { }

    QWidget* build(const shell::SettingsPageContext& window, QWidget* parent) override
    {
        // EditorView must be a complete type wherever this template is instantiated. The
        // designated names have to follow the declaration order of the aggregate's members, so
        // reordering those means reordering here.
        return new EditorView({ .model = window.model,
                                  .launchers = launchers_,
                                  .lists = lists_,
                                  .host = host_,
                                  .alerts = alerts_,
                                  .requests = requests_,
                                  .draggedFiles = draggedFiles_ },
            parent);
    }

private:
    Launchers& launchers_;
    LaunchListMoves& lists_;
    LaunchEditorHost& host_;
    shell::Alerts& alerts_;
    shell::Requests& requests_;
    platform::DraggedFiles& draggedFiles_;
};

} // namespace deze::launchers
