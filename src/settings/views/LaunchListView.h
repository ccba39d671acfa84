#pragma once

#include "settings/LaunchListTab.h"
#include "settings/SettingsPalette.h"

#include <QMap>
#include <QWidget>

#include <functional>
#include <optional>

class QStackedWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

class FolderTabButton;
class LaunchListPages;
class LaunchListState;

// The Settings window's root view: the row of ten folder tabs, a thin line, and the selected
// tab's page below. It paints the window in the user's Settings-window colours and carries that
// palette down to every page. A page is made the first time its tab shows; the custom commands
// page is made anew at each raise of the commands revision, and the Icons & Colors page at each
// new focus request. Keeps no state of its own: the tab comes from the shared tab state. Main
// thread.
class LaunchListView final : public QWidget {
    Q_OBJECT
public:
    LaunchListView(
        AppModel& model, LaunchListState& state, LaunchListPages& pages, QWidget* parent = nullptr);

    FolderTabButton* tabButton(LaunchListTab tab) const { return buttons_.value(tab); }
    // The page shown now; none while the selected tab has no page in this build.
    QWidget* currentPage() const;
    QWidget* tabRow() const { return tabRow_; }
    QWidget* contentArea() const;
    const shell::SettingsPalette& palette() const { return palette_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // What makes a shown page stale: a new value rebuilds it.
    struct PageKey {
        int commandsRevision = 0;
        int highlightID = 0;
        std::optional<QString> focusID;
        int focusRequestID = 0;
        friend bool operator==(const PageKey&, const PageKey&) = default;
    };
    PageKey keyOf(LaunchListTab tab) const;
    void showSelectedTab();
    void refreshPalette();

    AppModel& model_;
    LaunchListState& state_;
    LaunchListPages& pages_;
    shell::SettingsPalette palette_;
    QWidget* tabRow_ = nullptr;
    QStackedWidget* stack_ = nullptr;
    // Stands in the stack while the selected tab has no page.
    QWidget* noPage_ = nullptr;
    QMap<LaunchListTab, FolderTabButton*> buttons_;
    QMap<LaunchListTab, QWidget*> pagesMade_;
    QMap<LaunchListTab, PageKey> pageKeys_;
};

} // namespace deze::settings
