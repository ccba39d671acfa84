/*
 * Mirrors a console's text in a view of its own, with a row below it for the run in progress. The
 * console owns the state: a click only calls the console, and its signals then bring the text, the
 * row and the Clear button up to date. Because the text view holds a second copy of the output, it
 * needs both the append and the replace signal to stay in step.
 */
#include "tools/console/views/DezeConsoleOutput.h"

#include "tools/console/DezeCommandConsole.h"
#include "tools/console/views/ConsoleGlyphs.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

DezeConsoleOutput::DezeConsoleOutput(DezeCommandConsole& console, QWidget* parent)
    : QWidget(parent), console_(console)
{
    setObjectName(u"consoleOutput"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    text_ = new QPlainTextEdit(this);
    text_->setObjectName(u"consoleText"_s);
    text_->setReadOnly(true);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    text_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(11);
    text_->setFont(mono);
    // Shown in the placeholder (secondary) colour while there is no output.
    text_->setPlaceholderText(u"Commands and their output appear here."_s);
    // The console may have printed before this view was made, and the append signal carries only
    // new text.
    text_->setPlainText(console_.output());
    column->addWidget(text_, 1);

    auto* row = new QHBoxLayout;
    spinner_ = new QProgressBar(this);
    spinner_->setObjectName(u"consoleSpinner"_s);
    spinner_->setRange(0, 0); // busy
    spinner_->setTextVisible(false);
    spinner_->setFixedSize(48, 10);
    running_ = new QLabel(this);
    running_->setObjectName(u"consoleRunning"_s);
    QFont caption = font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    running_->setFont(caption);
    stop_ = new QPushButton(consoleGlyph(u"stop.circle", *this), u"Stop"_s, this);
    stop_->setObjectName(u"consoleStop"_s);
    clear_ = new QPushButton(consoleGlyph(u"trash.slash", *this), u"Clear"_s, this);
    clear_->setObjectName(u"consoleClear"_s);
    row->addWidget(spinner_);
    row->addWidget(running_);
    row->addWidget(stop_);
    row->addStretch(1);
    row->addWidget(clear_);
    column->addLayout(row);

    connect(stop_, &QPushButton::clicked, this, [this] { console_.stopProcess(); });
    connect(clear_, &QPushButton::clicked, this, [this] { console_.clearOutput(); });
    // Appends go to the end of what is shown; a cut or a clear shows the text anew.
    connect(&console_, &DezeCommandConsole::outputAppended, this, [this](const QString& more) {
        // A cursor of its own on the document adds the text without moving the view's cursor to do
        // so, and it works although the view is read-only for the user. Only the new piece is
        // inserted, so a long output is not laid out again for each chunk.
        QTextCursor end(text_->document());
        end.movePosition(QTextCursor::End);
        end.insertText(more);
        scrollToEnd();
    });
    connect(&console_, &DezeCommandConsole::outputReplaced, this, [this] {
        text_->setPlainText(console_.output());
        scrollToEnd();
    });
    connect(&console_, &DezeCommandConsole::outputChanged, this,
        [this] { clear_->setEnabled(!console_.output().isEmpty()); });
    connect(&console_, &DezeCommandConsole::runningChanged, this, &DezeConsoleOutput::showRunning);
    // The signals report changes only, so the first state of the button and of the running row is
    // set by hand here.
    clear_->setEnabled(!console_.output().isEmpty());
    showRunning();
}

void DezeConsoleOutput::showRunning()
{
    // Hidden widgets give up their space in the row. The label keeps its old title while hidden,
    // and gets the new one at the next start.
    const auto& running = console_.running();
    spinner_->setVisible(running.has_value());
    running_->setVisible(running.has_value());
    stop_->setVisible(running.has_value());
    if (running)
        running_->setText(u"Running: "_s + running->title);
}

void DezeConsoleOutput::scrollToEnd()
{
    // The maximum is read after the text has gone in, as it grows with the document.
    auto* bar = text_->verticalScrollBar();
    bar->setValue(bar->maximum());
}

} // namespace deze::tools
