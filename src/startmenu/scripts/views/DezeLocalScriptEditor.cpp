/*
 * Lets the user write a new script and saves it as a file. The fields feed updateAdd(), which
 * enables the Add button only when there is a name and some script text. Button and Return key
 * both lead to add(), which saves through the shared LocalScripts, reports the new path and then
 * asks to be closed. A failed save leaves the editor open with the reason shown. present() wraps
 * the editor in a modal panel and ties its close request to that panel.
 */
#include "startmenu/scripts/views/DezeLocalScriptEditor.h"

#include "appearance/Glyphs.h"
#include "shell/UnavailableReasons.h"
#include "shell/views/ContentModals.h"
#include "startmenu/scripts/LocalScripts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::startmenu {

namespace {

// Takes colour and pixel ratio from the widget the icon is for, so it matches that widget's text
// and stays sharp on a scaled display.
QIcon glyph(const QWidget& on, QStringView symbol, double size)
{
    return appearance::Glyphs::icon(symbol, size, appearance::GlyphWeight::Regular,
        on.palette().color(QPalette::WindowText), on.devicePixelRatioF());
}

QLabel* slotLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    // One fixed width for the labels lines up the fields of the separate rows.
    label->setFixedWidth(80);
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return label;
}

QFont caption(QFont font)
{
    // A font of 10 points becomes 8.5.
    font.setPointSizeF(font.pointSizeF() * 0.85);
    return font;
}

} // namespace

DezeLocalScriptEditor::DezeLocalScriptEditor(LocalScripts& scripts, std::function<void()> close,
    std::function<void(const QString& path)> added, QWidget* parent)
    : QWidget(parent), scripts_(scripts), close_(std::move(close)), added_(std::move(added))
{
    setObjectName(u"localScriptEditor"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(12);

    auto* titleRow = new QHBoxLayout;
    auto* symbol = new QLabel(this);
    QFont titleFont = font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    titleFont.setWeight(QFont::DemiBold);
    // The symbol is drawn as tall as a line of the title, so the two sit level in the row.
    const int side = QFontMetrics(titleFont).height();
    symbol->setPixmap(glyph(*this, u"terminal", titleFont.pointSizeF()).pixmap(side, side));
    auto* title = new QLabel(u"New Script"_s, this);
    title->setFont(titleFont);
    titleRow->addWidget(symbol);
    titleRow->addWidget(title);
    titleRow->addStretch(1);
    column->addLayout(titleRow);

    auto* intro = new QLabel(
        u"A script you can click in Quickly Launch or Favorites. Deze runs it from your home folder without opening Terminal."_s,
        this);
    intro->setWordWrap(true);
    intro->setFont(caption(font()));
    QPalette secondary = intro->palette();
    QColor dim = secondary.color(QPalette::WindowText);
    dim.setAlphaF(0.6);
    secondary.setColor(QPalette::WindowText, dim);
    intro->setPalette(secondary);
    column->addWidget(intro);

    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(slotLabel(u"Name"_s, this));
    name_ = new QLineEdit(this);
    name_->setObjectName(u"scriptName"_s);
    name_->setPlaceholderText(u"Shown on the item"_s);
    nameRow->addWidget(name_, 1);
    column->addLayout(nameRow);

    auto* kindRow = new QHBoxLayout;
    kindRow->addWidget(slotLabel(u"Type"_s, this));
    kind_ = new QComboBox(this);
    kind_->setObjectName(u"scriptKind"_s);
    // The second argument is the value that add() stores as the script's kind; the first is only
    // what the user reads.
    kind_->addItem(u"Shell (zsh)"_s, u"shell"_s);
    kind_->addItem(u"AppleScript"_s, u"applescript"_s);
    kind_->setFixedWidth(200);
    // AppleScript is macOS's: its choice stays, off, and says so.
    const bool macCommands = scripts_.macCommands();
    if (!macCommands)
        if (auto* items = qobject_cast<QStandardItemModel*>(kind_->model())) {
            // Index 1 is the AppleScript entry, so this depends on the order of the addItem()
            // calls above. The shell entry, added first, is the one selected at the start.
            items->item(1)->setEnabled(false);
            kind_->setItemData(1, shell::unavailable::macOnlyMark, Qt::ToolTipRole);
        }
    kindRow->addWidget(kind_);
    kindRow->addStretch(1);
    column->addLayout(kindRow);

    auto* sourceRow = new QHBoxLayout;
    auto* sourceLabel = slotLabel(u"Script"_s, this);
    sourceLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    sourceLabel->setContentsMargins(0, 4, 0, 0);
    sourceRow->addWidget(sourceLabel, 0, Qt::AlignTop);
    source_ = new QPlainTextEdit(this);
    source_->setObjectName(u"scriptSource"_s);
    source_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    source_->setMinimumHeight(140);
    // Tab leaves the box for the next field, so it does not type a tab character into the script.
    source_->setTabChangesFocus(true);
    QColor outline = palette().color(QPalette::WindowText);
    outline.setAlphaF(0.3);
    // The colour is written with its alpha; a plain #RRGGBB name would lose it and draw the
    // outline solid.
    source_->setStyleSheet(
        u"QPlainTextEdit { border: 1px solid %1; border-radius: 5px; }"_s.arg(outline.name(QColor::HexArgb)));
    sourceRow->addWidget(source_, 1);
    column->addLayout(sourceRow, 1);

    auto* adminRow = new QHBoxLayout;
    // The 80 of the label column and 8 more, which brings the box in under the fields.
    adminRow->addSpacing(88);
    admin_ = new QCheckBox(macCommands ? u"Run as administrator (macOS asks for your password)"_s
                                       : u"Run as administrator (pkexec asks for your password)"_s,
        this);
    admin_->setObjectName(u"scriptAdmin"_s);
    admin_->setIcon(glyph(*this, u"lock", font().pointSizeF()));
    adminRow->addWidget(admin_);
    adminRow->addStretch(1);
    column->addLayout(adminRow);

    error_ = new QLabel(this);
    error_->setObjectName(u"scriptError"_s);
    error_->setWordWrap(true);
    error_->setFont(caption(font()));
    QPalette red = error_->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    error_->setPalette(red);
    // Takes no room in the column until a save fails.
    error_->hide();
    column->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    cancel_ = new QPushButton(u"Cancel"_s, this);
    cancel_->setObjectName(u"scriptCancel"_s);
    cancel_->setAutoDefault(false);
    add_ = new QPushButton(u"Add"_s, this);
    add_->setObjectName(u"scriptAdd"_s);
    add_->setDefault(true);
    buttons->addWidget(cancel_);
    buttons->addWidget(add_);
    column->addLayout(buttons);

    connect(cancel_, &QPushButton::clicked, this, &DezeLocalScriptEditor::cancel);
    connect(add_, &QPushButton::clicked, this, &DezeLocalScriptEditor::add);
    connect(name_, &QLineEdit::textChanged, this, &DezeLocalScriptEditor::updateAdd);
    connect(source_, &QPlainTextEdit::textChanged, this, &DezeLocalScriptEditor::updateAdd);
    // Return in the name field is Add, as in any form.
    connect(name_, &QLineEdit::returnPressed, this, [this] {
        if (add_->isEnabled())
            add();
    });
    // Both fields start empty, and no change signal has come yet to disable the button.
    updateAdd();
}

void DezeLocalScriptEditor::updateAdd()
{
    // Spaces and line breaks alone count as empty, in the name as in the script.
    add_->setEnabled(!name_->text().trimmed().isEmpty() && !source_->toPlainText().trimmed().isEmpty());
}

void DezeLocalScriptEditor::cancel()
{
    if (close_)
        close_();
}

void DezeLocalScriptEditor::present(
    shell::ContentModals& modals, LocalScripts& scripts, std::function<void(const QString& path)> added)
{
    // The editor's close request closes its own panel, whose id comes once it is shown.
    auto close = std::make_shared<std::function<void()>>();
    // The editor has to exist before the panel that gives the close action, so its callback holds
    // a shared slot that is filled after present() returns.
    auto* editor = new DezeLocalScriptEditor(
        scripts,
        [close] {
            // The slot is still empty while the panel is being shown; a close request in that time
            // does nothing.
            if (*close)
                (*close)();
        },
        std::move(added));
    *close = modals.closeAction(modals.present(QStringLiteral("New Script"), editor, QSize(600, 430)));
}

void DezeLocalScriptEditor::add()
{
    // The Return key calls this without going through the button, so the button's state is checked
    // here as well.
    if (!add_->isEnabled())
        return;
    DezeLocalScript script;
    // The name loses its outer spaces, while the source is stored just as typed, blank lines
    // included.
    script.name = name_->text().trimmed();
    script.kind = kind_->currentData().toString();
    script.source = source_->toPlainText();
    script.admin = admin_->isChecked();
    const auto saved = scripts_.saveLocalScript(script);
    // Nothing typed is lost on failure: the fields stay as they are and the user can change them
    // and try again.
    if (!saved) {
        error_->setText(saved.error());
        error_->show();
        return;
    }
    // Clears the message of an earlier failed attempt.
    error_->hide();
    // Both may close the panel that holds this editor: copy what is needed first.
    auto added = added_;
    auto close = close_;
    // The path is reported before the panel is closed. From here on only locals are used, since
    // the editor may be gone after either call.
    if (added)
        added(*saved);
    if (close)
        close();
}

void DezeLocalScriptEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The panel opens to be typed into: the name first.
    name_->setFocus(Qt::ActiveWindowFocusReason);
}

void DezeLocalScriptEditor::keyPressEvent(QKeyEvent* event)
{
    // The script box keeps Return for its own lines; elsewhere Return is Add.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        add();
        // Accepted even when add() did nothing because the button is disabled, so the key does not
        // travel on to the parent widget.
        event->accept();
        return;
    case Qt::Key_Escape:
        cancel();
        event->accept();
        return;
    default:
        // The base class ignores keys it has no use for, which passes them on to the parent.
        QWidget::keyPressEvent(event);
    }
}

} // namespace deze::startmenu
