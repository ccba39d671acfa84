#pragma once

#include <QWidget>

#include <functional>

class QPushButton;
class QLabel;

namespace deze {

// A window's content that explains a shell command for the user to run themselves: the
// explanation, the command as it is (selectable, monospaced, on a dark rounded field), "Copy"
// (the command becomes the clipboard's only content) and "Done" (Return), which runs `close`.
class DezeCommandWindowView final : public QWidget {
    Q_OBJECT
public:
    DezeCommandWindowView(QString message, QString command, std::function<void()> close, QWidget* parent = nullptr);

    QLabel* commandLabel() const { return command_; }
    QPushButton* copyButton() const { return copy_; }
    QPushButton* doneButton() const { return done_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString commandText_;
    std::function<void()> close_;
    QLabel* command_;
    QPushButton* copy_;
    QPushButton* done_;
};

// A notice with "OK" (Return), which runs `action`: the message and the button row, 14 apart,
// padded 20, 460 wide.
class NoticeContentView final : public QWidget {
    Q_OBJECT
public:
    NoticeContentView(QString message, std::function<void()> action, QWidget* parent = nullptr);

    QPushButton* okButton() const { return ok_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPushButton* ok_;
};

} // namespace deze
