#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace deze::tools {

class DezeCommandConsole;

// What a console has printed, kept scrolled to its end, with the running command, Stop and Clear.
class DezeConsoleOutput final : public QWidget {
    Q_OBJECT
public:
    explicit DezeConsoleOutput(DezeCommandConsole& console, QWidget* parent = nullptr);

private:
    void showRunning();
    void scrollToEnd();

    DezeCommandConsole& console_;
    QPlainTextEdit* text_ = nullptr;
    QProgressBar* spinner_ = nullptr;
    QLabel* running_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* clear_ = nullptr;
};

} // namespace deze::tools
