#pragma once

#include <QUuid>
#include <QWidget>
#include <functional>

class QCheckBox;
class QPushButton;

namespace deze {

class AppModel;
namespace shell {
class ContentModals;
class Requests;
} // namespace shell

// The compact row that switches the tilt on and opens its options in a window of their own.
class TiltIconsControl final : public QWidget {
    Q_OBJECT
public:
    TiltIconsControl(
        AppModel& model, shell::ContentModals& modals, shell::Requests& requests, QWidget* parent = nullptr);

    // How the Settings window's Transparency card, which cannot name this folder, makes the row.
    static std::function<QWidget*(QWidget* parent)> maker(
        AppModel& model, shell::ContentModals& modals, shell::Requests& requests);

    QCheckBox* enabledBox() const { return enabled_; }
    QPushButton* optionsButton() const { return options_; }
    // The last options window opened.
    QUuid optionsWindow() const { return window_; }

private:
    void openOptions();

    AppModel& model_;
    shell::ContentModals& modals_;
    shell::Requests& requests_;
    QCheckBox* enabled_ = nullptr;
    QPushButton* options_ = nullptr;
    QUuid window_;
};

} // namespace deze
