/*
 * Builds the content of two small windows, one offering a command to copy and one showing a
 * notice. Neither closes its window itself: the buttons run a callback from the caller, and an
 * empty callback makes the press do nothing. Return and Enter take the same path as a mouse click,
 * because the key handlers click the default button.
 */
#include "taskbar/groups/views/CommandWindowViews.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze {

namespace {

QLabel* messageLabel(const QString& message, QWidget* parent)
{
    auto* label = new QLabel(message, parent);
    label->setObjectName(u"message"_s);
    // Without this, QLabel guesses the format and could take text with angle brackets for markup.
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true); // grows downwards, never wider
    return label;
}

// Return and Enter press the default button, as in a dialog.
bool pressDefault(QKeyEvent* event, QPushButton* button)
{
    // Other keys return false with the event untouched, so the caller can pass it on to QWidget.
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    button->click();
    event->accept();
    return true;
}

} // namespace

DezeCommandWindowView::DezeCommandWindowView(
    QString message, QString command, std::function<void()> close, QWidget* parent)
    : QWidget(parent), commandText_(std::move(command)), close_(std::move(close))
{
    setObjectName(u"commandWindow"_s);
    setFixedWidth(560);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(12);
    column->addWidget(messageLabel(message, this));

    command_ = new QLabel(commandText_, this);
    command_->setObjectName(u"command"_s);
    // The command must appear character for character, so it is not left to QLabel's guess at rich
    // text either.
    command_->setTextFormat(Qt::PlainText);
    command_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    command_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    command_->setContentsMargins(10, 10, 10, 10);
    command_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    command_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The selector matches the object name set above, so renaming one without the other loses the
    // field. An alpha of 64 out of 255 is about a quarter black.
    command_->setStyleSheet(u"QLabel#command { background: rgba(0, 0, 0, 64); border-radius: 6px; }"_s);
    column->addWidget(command_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    copy_ = new QPushButton(tr("Copy"), this);
    // In a dialog, a focused auto-default button becomes the default; with this off, Return stays
    // with Done.
    copy_->setAutoDefault(false);
    connect(copy_, &QPushButton::clicked, this, [this] {
        // Whatever the clipboard held, of any type, gives way to the command alone.
        auto* mime = new QMimeData;
        mime->setText(commandText_);
        // The clipboard takes ownership of the data, so it is not deleted here.
        QGuiApplication::clipboard()->setMimeData(mime);
    });
    buttons->addWidget(copy_);
    done_ = new QPushButton(tr("Done"), this);
    // Qt acts on the default button only inside a QDialog; in other windows keyPressEvent() does
    // the pressing.
    done_->setDefault(true);
    connect(done_, &QPushButton::clicked, this, [this] {
        if (close_)
            close_();
    });
    buttons->addWidget(done_);
    column->addLayout(buttons);
}

void DezeCommandWindowView::keyPressEvent(QKeyEvent* event)
{
    // Key presses that a focused child ignores arrive here as well.
    if (!pressDefault(event, done_))
        QWidget::keyPressEvent(event);
}

NoticeContentView::NoticeContentView(QString message, std::function<void()> action, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(u"notice"_s);
    setFixedWidth(460);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 20, 20, 20);
    column->setSpacing(14);
    column->addWidget(messageLabel(message, this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    ok_ = new QPushButton(tr("OK"), this);
    ok_->setDefault(true);
    // The connection owns the callback, so it lives as long as the button and needs no member.
    connect(ok_, &QPushButton::clicked, this, [action = std::move(action)] {
        if (action)
            action();
    });
    buttons->addWidget(ok_);
    column->addLayout(buttons);
}

void NoticeContentView::keyPressEvent(QKeyEvent* event)
{
    if (!pressDefault(event, ok_))
        QWidget::keyPressEvent(event);
}

} // namespace deze
