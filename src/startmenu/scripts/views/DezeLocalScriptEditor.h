#pragma once

#include <QWidget>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace deze::shell {
class ContentModals;
}

namespace deze::startmenu {

class LocalScripts;

// The form for a new local script. It only creates scripts: Add saves a new file and hands its
// path to `added`, then closes; a save error is shown under the form and everything stays as typed.
class DezeLocalScriptEditor final : public QWidget {
    Q_OBJECT
public:
    DezeLocalScriptEditor(LocalScripts& scripts, std::function<void()> close,
        std::function<void(const QString& path)> added, QWidget* parent = nullptr);

    // The "New Script" panel with a new form, which its own close request closes.
    static void present(
        shell::ContentModals& modals, LocalScripts& scripts, std::function<void(const QString& path)> added);

    void add();
    void cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void updateAdd();

    LocalScripts& scripts_;
    std::function<void()> close_;
    std::function<void(const QString&)> added_;
    QLineEdit* name_ = nullptr;
    QComboBox* kind_ = nullptr;
    QPlainTextEdit* source_ = nullptr;
    QCheckBox* admin_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace deze::startmenu
