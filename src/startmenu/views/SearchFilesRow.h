#pragma once

#include <QWidget>

class QLabel;

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class ApplicationSearch;
class StartMenuRowButton;
class StartMenuView;

// The row under the search results while there is a search text: the hint "Search Files &
// Folders", the Return button (the system's file search, then the Start Menu closes) and the
// clear button (the text goes, the Search list stays). It blinks with the Search tab.
class SearchFilesRow final : public QWidget {
    Q_OBJECT
public:
    SearchFilesRow(
        AppModel& model, StartMenuView& view, ApplicationSearch& search, QWidget* parent = nullptr);

    StartMenuRowButton& returnButton() const { return *return_; }
    StartMenuRowButton& clearButton() const { return *clear_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    AppModel& model_;
    StartMenuView& view_;
    ApplicationSearch& search_;
    QLabel* hint_;
    StartMenuRowButton* return_;
    StartMenuRowButton* clear_;
};

} // namespace deze::startmenu
