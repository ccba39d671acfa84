#pragma once

#include "taskbar/magnification/MagnificationSheet.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QSlider;
class QTabBar;

namespace deze {

class AppModel;

// The "Taskbar Icon Effects" sheet: the active method, the Swell and Zoom tuning, the areas that
// magnify and the rocking, each written to the settings at once. Each opening edits the stored
// method's profile first.
class TaskbarMagnificationSettingsView final : public QWidget {
    Q_OBJECT
public:
    TaskbarMagnificationSettingsView(AppModel& model, std::function<void()> close, QWidget* parent = nullptr);
    // How the Settings tab, which cannot name this folder, makes the sheet: `close` closes it.
    static std::function<QWidget*(std::function<void()> close, QWidget* parent)> sheet(AppModel& model);

    // For tests: the controls by what they edit.
    QComboBox* methodPicker() const { return method_; }
    QTabBar* optionsFor() const { return mode_; }
    QSlider* slider(ProfileField field) const { return sliders_[int(field)]; }
    QLabel* valueText(ProfileField field) const { return values_[int(field)]; }
    QLabel* sliderLabel(ProfileField field) const { return labels_[int(field)]; }
    QCheckBox* rockBox() const { return rock_; }
    QSlider* rockSpeed() const { return rockSpeed_; }
    QCheckBox* finalRockBox() const { return finalRock_; }
    QLabel* description() const { return description_; }
    QString editedMode() const;

private:
    void showModel();

    AppModel& model_;
    std::function<void()> close_;
    QComboBox* method_ = nullptr;
    QTabBar* mode_ = nullptr;
    QLabel* description_ = nullptr;
    QList<QCheckBox*> areas_;
    QSlider* sliders_[4] = {};
    QLabel* values_[4] = {};
    QLabel* labels_[4] = {};
    QCheckBox* rock_ = nullptr;
    QSlider* rockSpeed_ = nullptr;
    QLabel* rockSpeedText_ = nullptr;
    QCheckBox* finalRock_ = nullptr;
    QLabel* finalRockNote_ = nullptr;
    bool showing_ = false;
};

} // namespace deze
