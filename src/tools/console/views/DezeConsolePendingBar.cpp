/*
 * Puts the staged command before the user and passes the decision on to the console. The bar
 * stores no command: every change of the staged or the running command leads to refresh(), which
 * reads the console again and fills, resizes or hides the widgets. The buttons call the console
 * directly, and the Return and Escape keys go through the same buttons, so both routes behave
 * alike. The small helper widgets above the bar draw its symbol lines and the script's backdrop.
 */
#include "tools/console/views/DezeConsolePendingBar.h"

#include "tools/console/DezeCommandConsole.h"
#include "shell/views/StatusPaintNote.h"
#include "tools/ToolsLog.h"
#include "tools/console/views/ConsoleGlyphs.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace deze::tools {

namespace {

// A label with a symbol before its text.
class SymbolLabel final : public QWidget {
public:
    SymbolLabel(const QString& objectName, QWidget* parent) : QWidget(parent)
    {
        setObjectName(objectName);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(5);
        symbol_ = new QLabel(this);
        text_ = new QLabel(this);
        text_->setObjectName(objectName + u"Text"_s);
        text_->setWordWrap(true);
        row->addWidget(symbol_, 0, Qt::AlignTop);
        row->addWidget(text_, 1);
    }
    // The symbol follows the font: at 10 points it is drawn into a square of 13 by 13. QFontInfo
    // is asked because it gives a point size even for a font that was set in pixels.
    void set(QStringView glyph, const QString& text, const QFont& font)
    {
        text_->setFont(font);
        text_->setText(text);
        const double size = QFontInfo(font).pointSizeF();
        symbol_->setPixmap(
            consoleGlyph(glyph, *this, size).pixmap(QSize(qRound(size * 1.3), qRound(size * 1.3))));
    }
    // The label's parent is this widget. The bar relies on that when it gets back from the label
    // to the whole line through parentWidget().
    QLabel* text() const { return text_; }

private:
    QLabel* symbol_ = nullptr;
    QLabel* text_ = nullptr;
};

QFont captionFont(const QFont& base)
{
    QFont font = base;
    font.setPointSizeF(base.pointSizeF() * 0.85);
    return font;
}

// Takes the palette by value, so the caller's own stays as it is; only the text colour is thinned
// to 60 %.
QPalette secondary(QPalette palette)
{
    QColor text = palette.color(QPalette::WindowText);
    text.setAlphaF(0.6);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// The script's dark box: black at 25 % behind a rounded rectangle.
class ScriptBox final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 6, 6);
        painter.fillPath(path, QColor(0, 0, 0, 64));
    }
};

} // namespace

int DezeConsolePendingBar::scriptViewHeight(const QString& script)
{
    // "\r\n" stands first so that it counts as one break, not two.
    static const QRegularExpression lineBreaks(u"\r\n|[\n\r\v\f\u0085\u2028\u2029]"_s);
    // A break at the end counts as one more line: "a\n" gives 2 lines and a height of 42. An empty
    // script still has one line, which gives 24.
    const auto lines = std::max<qsizetype>(1, script.split(lineBreaks).size());
    // The limit is reached at 12 lines (12 × 18 + 6 = 222); a longer script scrolls.
    return static_cast<int>(std::min<qsizetype>(222, lines * 18 + 6));
}

DezeConsolePendingBar::DezeConsolePendingBar(DezeCommandConsole& console, QWidget* parent)
    : QWidget(parent), console_(console)
{
    setObjectName(u"consolePendingBar"_s);
    // A fixed vertical policy keeps the bar at the height its contents ask for, so spare room goes
    // to its neighbours.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 10, 10, 10);
    column->setSpacing(6);

    auto* title = new SymbolLabel(u"pendingTitle"_s, this);
    title_ = title->text();
    column->addWidget(title);

    scriptBox_ = new ScriptBox(this);
    scriptBox_->setObjectName(u"pendingScriptBox"_s);
    auto* boxLayout = new QVBoxLayout(scriptBox_);
    boxLayout->setContentsMargins(8, 8, 8, 8);
    script_ = new QPlainTextEdit(scriptBox_);
    script_->setObjectName(u"pendingScript"_s);
    script_->setReadOnly(true);
    script_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    script_->setFrameShape(QFrame::NoFrame);
    script_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Without wrapping, a line of the script is a line on screen, which is what scriptViewHeight()
    // counts.
    script_->setLineWrapMode(QPlainTextEdit::NoWrap);
    script_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // Both the viewport and the style sheet leave the background undrawn, so that the box painted
    // by the parent shows through.
    script_->viewport()->setAutoFillBackground(false);
    script_->setStyleSheet(u"QPlainTextEdit { background: transparent; }"_s);
    boxLayout->addWidget(script_);
    column->addWidget(scriptBox_);

    auto* admin = new SymbolLabel(u"pendingAdmin"_s, this);
    // The prompt's wording is read once, here; setMacOSPasswordPrompt() has to be called on the
    // console before the bar is made to have an effect on it.
    admin->set(u"lock", u"Runs with administrator privileges: "_s + console.administratorPromptText() + u'.',
        captionFont(font()));
    admin->text()->setPalette(secondary(palette()));
    admin_ = admin->text();
    column->addWidget(admin);

    note_ = new QLabel(this);
    note_->setObjectName(u"pendingNote"_s);
    note_->setWordWrap(true);
    note_->setFont(captionFont(font()));
    note_->setPalette(secondary(palette()));
    column->addWidget(note_);

    auto* buttons = new QHBoxLayout;
    // Each call adds its button to the row at once, so the order of the calls is the order on
    // screen. The stretch added before Cancel pushes that one to the far side.
    auto button = [this, buttons](const QString& name, const QString& text, QStringView glyph) {
        auto* b = new QPushButton(consoleGlyph(glyph, *this), text, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        shell::notePaintsOf(*b, lcTools(), u"console:"_s + name);
        buttons->addWidget(b);
        return b;
    };
    run_ = button(u"run"_s, u"Run"_s, u"play.fill");
    run_->setDefault(true);
    runInTerminal_ = button(u"runInTerminal"_s, u"Run in Terminal"_s, u"terminal");
    copy_ = button(u"copy"_s, u"Copy"_s, u"doc.on.doc");
    buttons->addStretch(1);
    cancel_ = button(u"cancel"_s, u"Cancel"_s, u"xmark");
    column->addLayout(buttons);

    connect(run_, &QPushButton::clicked, this, [this] { console_.runPending(false); });
    connect(runInTerminal_, &QPushButton::clicked, this, [this] { console_.runPending(true); });
    connect(copy_, &QPushButton::clicked, this, [this] { console_.copyPendingScript(); });
    connect(cancel_, &QPushButton::clicked, this, [this] { console_.cancelPending(); });
    connect(&console_, &DezeCommandConsole::pendingChanged, this, &DezeConsolePendingBar::refresh);
    // A run that starts or ends changes whether Run is enabled, even when the staged command stays
    // the same.
    connect(&console_, &DezeCommandConsole::runningChanged, this, &DezeConsolePendingBar::refresh);
    refresh();
}

void DezeConsolePendingBar::refresh()
{
    const auto& pending = console_.pending();
    setVisible(pending.has_value());
    // With nothing staged there is nothing to read below; the hidden widgets keep their old
    // contents until the next command replaces them.
    if (!pending)
        return;
    QFont headline = font();
    headline.setBold(true);
    // The cast holds because title_ was taken from a SymbolLabel, which is its parent.
    static_cast<SymbolLabel*>(title_->parentWidget())
        ->set(pending->glyph, u"Command to run: "_s + pending->title, headline);
    script_->setPlainText(pending->script);
    const int scriptHeight = scriptViewHeight(pending->script);
    script_->setFixedHeight(scriptHeight);
    scriptBox_->setFixedHeight(scriptHeight + 16); // the box's margins of 8
    admin_->parentWidget()->setVisible(pending->admin);
    note_->setText(pending->note);
    note_->setVisible(!pending->note.isEmpty());
    // A command for the terminal only loses the Run button. Run in Terminal stays usable in every
    // case, even while another command runs in the program.
    run_->setVisible(!pending->terminalOnly);
    run_->setEnabled(!console_.isRunning());
}

void DezeConsolePendingBar::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // isVisibleTo() asks whether Run itself was hidden, whatever the state of the windows
        // around the bar. The key is accepted even when Run can't be used, so it doesn't travel on
        // to a parent widget and set off something else.
        if (run_->isVisibleTo(this) && run_->isEnabled())
            run_->click();
        event->accept();
        return;
    case Qt::Key_Escape:
        cancel_->click();
        event->accept();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

void DezeConsolePendingBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half of the pen's 1.5 falls on each side of the path, hence the inset of 0.75 below.
    QPen pen(palette().color(QPalette::Highlight), 1.5);
    painter.setPen(pen);
    // Stroked inside the edge.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 8, 8);
}

} // namespace deze::tools
