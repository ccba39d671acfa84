#pragma once

#include "shell/views/StatusPaintNote.h"
#include "startmenu/StartMenuLog.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace deze {
class AppModel;
}

namespace deze::startmenu {

class ApplicationSearch;
class StartMenuView;

// The Find Anything field of the Start Menu: a magnifier and a frameless text field in a rounded
// box, editing the Start Menu's search text as the user types. It takes the keys whenever the menu
// opens. Return hands the text to the system's file search and closes the Start Menu; where the
// system has no file search, it opens the first result instead.
class FindAnythingField final : public QWidget {
    Q_OBJECT
public:
    FindAnythingField(
        AppModel& model, StartMenuView& view, ApplicationSearch& search, QWidget* parent = nullptr);

    QLineEdit& lineEdit() const { return *edit_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();

    AppModel& model_;
    StartMenuView& view_;
    ApplicationSearch& search_;
    QLabel* magnifier_;
    QLineEdit* edit_;
    shell::StatusPaintNote paintNote_ { lcStartMenu(), QStringLiteral("findAnythingField") };
};

} // namespace deze::startmenu
