#pragma once

#include "startmenu/ApplicationCatalogue.h"

#include <QWidget>

#include <vector>

class QLabel;
class QMenu;
class QVBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class ApplicationSearch;
class StartMenuRowButton;
class StartMenuView;

// The Search list: one row per result of the search text (icon and name; a click opens the
// application and closes the Start Menu, the menu's "Open Location" shows where it lies and
// leaves the menu open), or the empty text. The rows follow the text as it changes.
class SearchResultsList final : public QWidget {
    Q_OBJECT
public:
    SearchResultsList(
        AppModel& model, StartMenuView& view, ApplicationSearch& search, QWidget* parent = nullptr);

    // The rows shown now, in order.
    std::vector<StartMenuRowButton*> rows() const;
    const QLabel& emptyLabel() const { return *empty_; }
    // The menu of a row, as a secondary click shows it.
    QMenu* rowMenu(StartMenuRowButton* row);

private:
    void rebuild();
    StartMenuRowButton* makeRow(int index);

    AppModel& model_;
    StartMenuView& view_;
    ApplicationSearch& search_;
    QVBoxLayout* layout_;
    QLabel* empty_;
    QString shownFor_;
    bool built_ = false;
    QList<SearchableApplication> shown_;
    std::vector<StartMenuRowButton*> rows_; // the first shown_.size() show the results
};

} // namespace deze::startmenu
