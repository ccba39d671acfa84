#pragma once

#include <QString>

#include <functional>

class QComboBox;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace deze::settings {

class ApplicationListEditing;

// The controls the application list sheet and the inline Specific Apps block share. Each reads
// the editing rules afresh when shown again; the caller shows them again after every change.

// The policy pop-up; a choice sets the policy, then runs `chosen` with whether the sheet closes.
QComboBox* applicationListPolicyPicker(
    ApplicationListEditing& editing, int width, QWidget* parent, std::function<void(bool closes)> chosen);
void showApplicationListPolicy(QComboBox& picker, const ApplicationListEditing& editing);

// The add row's pop-up (the placeholder with the empty value first, then the names not listed)
// and its "Add" button, disabled while the placeholder is chosen. `changed` runs after an add.
struct ApplicationAddControls {
    QComboBox* picker;
    QPushButton* add;
};
ApplicationAddControls applicationAddControls(ApplicationListEditing& editing, const QString& placeholder,
    int width, QWidget* parent, std::function<void()> changed);
void showApplicationAddControls(
    const ApplicationAddControls& controls, const ApplicationListEditing& editing);

// One removable row per listed name, replacing the rows shown before. `changed` runs after a remove.
void showApplicationListEntries(
    QVBoxLayout& rows, ApplicationListEditing& editing, const std::function<void()>& changed);

} // namespace deze::settings
