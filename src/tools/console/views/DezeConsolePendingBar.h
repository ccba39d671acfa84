#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace deze::tools {

class DezeCommandConsole;

// The staged command of a console, to confirm with Run or Run in Terminal, copy or drop. Hidden
// (taking no space) while nothing is staged.
class DezeConsolePendingBar final : public QWidget {
    Q_OBJECT
public:
    explicit DezeConsolePendingBar(DezeCommandConsole& console, QWidget* parent = nullptr);

    // The script box's scroll view: lines × 18 + 6, at most 222.
    static int scriptViewHeight(const QString& script);

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();

    DezeCommandConsole& console_;
    QLabel* title_ = nullptr;
    QWidget* scriptBox_ = nullptr;
    QPlainTextEdit* script_ = nullptr;
    QLabel* admin_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* run_ = nullptr;
    QPushButton* runInTerminal_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

} // namespace deze::tools
