/*
 * Asks the user which old application copies to delete and passes the ticked paths on for removal.
 * Control starts in `showOldVersionsRemoval`, which gets the candidates from `Removals`, builds
 * the dialog around them, centres it and runs it for a result code. The dialog deletes nothing
 * itself: its buttons only end it with a code, and the caller then reads the choice through
 * `chosenCopies`. That works because the check boxes and the candidate list share one order. An
 * ending other than "REMOVE" leads to a reminder alert.
 */
#include "install/views/RemoveOldVersionsDialog.h"

#include "install/InstallLog.h"
#include "install/Removals.h"
#include "platform/PanelWindows.h"
#include "shell/Alerts.h"
#include "shell/views/AlertDialog.h"
#include "shell/views/PanelWindow.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::install {

namespace {

constexpr int margin = 22;
constexpr int iconSize = 52;
const QColor systemRed { 0xFF, 0x3B, 0x30 };

// Starts from the widget's own font, so the family stays the platform's and only size and weight
// change.
QFont systemFont(double points, QFont::Weight weight, const QWidget& widget)
{
    QFont font = widget.font();
    font.setPointSizeF(points);
    font.setWeight(weight);
    return font;
}

// Sets both text roles, because labels draw with WindowText and push buttons with ButtonText; one
// helper then serves both.
void tint(QWidget& widget, const QColor& colour)
{
    QPalette palette = widget.palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::ButtonText, colour);
    widget.setPalette(palette);
}

// The alpha is set, not multiplied, so calling this on a widget already tinted this way still
// gives 0.55.
QColor secondaryLabelColour(const QWidget& widget)
{
    QColor colour = widget.palette().color(QPalette::WindowText);
    colour.setAlphaF(0.55);
    return colour;
}

// A path on one line, shortened in the middle to the label's width.
class MiddleElidedLabel final : public QLabel {
public:
    MiddleElidedLabel(QString text, QWidget* parent) : QLabel(parent), full_(std::move(text))
    {
        setToolTip(full_);
    }

protected:
    // The text is set only here, always cut from `full_` and never from the shortened text, so a
    // wider label gets its characters back. The font has to be in place before the resize, since
    // its metrics decide the cut.
    void resizeEvent(QResizeEvent* event) override
    {
        QLabel::resizeEvent(event);
        setText(fontMetrics().elidedText(full_, Qt::ElideMiddle, width()));
    }

private:
    QString full_;
};

} // namespace

RemoveOldVersionsDialog::RemoveOldVersionsDialog(
    const QStringList& candidates, QWidget* parent, const QString& folder)
    : QDialog(parent), candidates_(candidates)
{
    setWindowTitle(u"Remove Old Deze Versions"_s);
    setModal(true);
    setFixedSize(contentSize);

    auto* icon = new QLabel(this);
    icon->setGeometry(margin, margin, iconSize, iconSize);
    icon->setPixmap(QGuiApplication::windowIcon().pixmap(iconSize, iconSize));
    icon->setScaledContents(true);

    // 22 + 52 + 14 puts the text at x = 88, which leaves 610 - 22 - 88 = 500 for its width.
    const int textLeft = margin + iconSize + 14;
    const int textWidth = contentSize.width() - margin - textLeft;
    auto* title = new QLabel(u"Remove old Deze versions?"_s, this);
    title->setFont(systemFont(18, QFont::Bold, *this));
    title->setGeometry(textLeft, 24, textWidth, title->sizeHint().height());
    auto* subtitle = new QLabel(u"Select the applications to permanently remove from %1:"_s.arg(folder), this);
    subtitle->setFont(systemFont(13, QFont::Normal, *this));
    tint(*subtitle, secondaryLabelColour(*subtitle));
    // Wraps where the system font is wider than the line.
    subtitle->setWordWrap(true);
    // QRect's bottom() is top + height - 1, hence the + 1 before each gap here and below. The
    // height is asked for after font and wrapping are set, as both change it.
    subtitle->setGeometry(
        textLeft, title->geometry().bottom() + 1 + 7, textWidth, subtitle->heightForWidth(textWidth));

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"oldCopies"_s);
    scroll->setFrameShape(QFrame::StyledPanel);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Below the icon, and below a subtitle that wrapped.
    const int scrollTop = std::max(margin + iconSize + 18, subtitle->geometry().bottom() + 1 + 10);
    scroll->setGeometry(margin, scrollTop, contentSize.width() - 2 * margin, 230);
    // Has no parent yet; setWidget() below hands it to the scroll area, which then owns it.
    auto* document = new QWidget;
    // The list is 610 - 44 = 566 wide, so 545 leaves 21 for the frame and a vertical scroll bar. A
    // 520 row plus two margins of 10 takes 540 and still fits, which matters because horizontal
    // scrolling is off.
    document->setFixedWidth(545);
    auto* rows = new QVBoxLayout(document);
    rows->setContentsMargins(10, 10, 10, 10);
    rows->setSpacing(8);
    for (const QString& candidate : candidates_) {
        auto* row = new QWidget(document);
        row->setFixedWidth(520);
        auto* column = new QVBoxLayout(row);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto* box = new QCheckBox(QFileInfo(candidate).fileName(), row);
        // Rows start ticked, so "REMOVE" without further clicks chooses every candidate.
        box->setChecked(true);
        box->setFont(systemFont(13, QFont::Medium, *this));
        auto* path = new MiddleElidedLabel(candidate, row);
        QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        mono.setPointSizeF(10);
        path->setFont(mono);
        path->setFixedWidth(500);
        tint(*path, secondaryLabelColour(*path));
        column->addWidget(box);
        column->addWidget(path);
        rows->addWidget(row, 0, Qt::AlignLeft);
        shell::notePaintsOf(*box, lcInstall(), u"oldCopy:"_s + candidate);
        // One box per candidate, in the same order; `chosenCopies` relies on equal indexes.
        boxes_.push_back(box);
    }
    rows->addStretch(1);
    scroll->setWidget(document);
    scroll->setWidgetResizable(false);
    // The scroll area doesn't resize its widget, so the document must take its height from the
    // finished rows.
    document->adjustSize();

    auto* warning = new QLabel(u"THIS CAN NOT BE UNDONE"_s, this);
    warning->setFont(systemFont(14, QFont::Bold, *this));
    tint(*warning, systemRed);
    const int warningTop = scroll->geometry().bottom() + 1 + 16;
    warning->setGeometry(margin, warningTop, warning->sizeHint().width(), warning->sizeHint().height());

    auto* buttons = new QWidget(this);
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    cancel_ = new QPushButton(u"Cancel"_s, buttons);
    remove_ = new QPushButton(u"REMOVE"_s, buttons);
    tint(*remove_, systemRed);
    // Push buttons in a QDialog are auto-default unless told otherwise; with both turned off,
    // Enter can't trigger a removal.
    cancel_->setAutoDefault(false);
    remove_->setAutoDefault(false);
    row->addWidget(cancel_);
    row->addWidget(remove_);
    shell::notePaintsOf(*cancel_, lcInstall(), u"oldCopies:Cancel"_s);
    shell::notePaintsOf(*remove_, lcInstall(), u"oldCopies:REMOVE"_s);
    const QSize hint = buttons->sizeHint();
    buttons->setGeometry(contentSize.width() - margin - hint.width(),
        warning->geometry().center().y() - hint.height() / 2, hint.width(), hint.height());

    connect(cancel_, &QPushButton::clicked, this, [this] { done(cancelCode); });
    connect(remove_, &QPushButton::clicked, this, [this] { done(removeCode); });
}

// Box i stands for candidate i, so the full path comes from the list and not from the box, which
// shows just the file name. With boxes on, off, on, the result is candidates 0 and 2.
QStringList RemoveOldVersionsDialog::chosenCopies() const
{
    QStringList chosen;
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i]->isChecked())
            chosen.append(candidates_.at(static_cast<qsizetype>(i)));
    return chosen;
}

// `removals` and `alerts` are kept as references and must outlive this object; `panels` may be
// null, which skips the panel set-up.
WidgetOldVersionsRemoval::WidgetOldVersionsRemoval(
    Removals& removals, shell::Alerts& alerts, platform::PanelWindows* panels, DialogRun run)
    : removals_(removals), alerts_(alerts), panels_(panels), run_(std::move(run))
{ }

void WidgetOldVersionsRemoval::showOldVersionsRemoval()
{
    const QStringList candidates = removals_.findOldDezeCopies();
    if (candidates.isEmpty())
        return;
    RemoveOldVersionsDialog dialog(candidates, nullptr, removals_.applicationsFolderName());
    if (panels_) {
        shell::makePanelWindow(dialog, platform::PanelKind::Dialog, *panels_);
        // Asking for the id creates the native window; before that windowHandle() could be null
        // and the placement would be skipped.
        dialog.winId();
        // Above every window, on every desktop.
        if (QWindow* handle = dialog.windowHandle())
            panels_->setPanelPlacement(*handle, true, true);
    }
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen && !QGuiApplication::screens().isEmpty())
        screen = QGuiApplication::screens().front();
    if (screen) {
        const QRect frame = screen->geometry();
        // On a 1920 x 1080 screen at the origin the centre is (959, 539), so the 610 x 410 dialog
        // goes to (654, 334).
        dialog.move(frame.center().x() - dialog.width() / 2, frame.center().y() - dialog.height() / 2);
    }
    int code = RemoveOldVersionsDialog::cancelCode;
    if (run_) {
        code = run_(dialog);
    } else {
        shell::keepOnTop(&dialog);
        code = dialog.exec();
    }
    if (code == RemoveOldVersionsDialog::removeCode) {
        const QStringList chosen = dialog.chosenCopies();
        // "REMOVE" with no box ticked removes nothing and also skips the reminder.
        if (!chosen.isEmpty())
            removals_.removeOldDezeCopies(chosen);
        return;
    }
    // Reached by "Cancel", the close button and Escape, so the user who keeps the copies still
    // learns why they matter.
    shell::Alert reminder;
    reminder.style = shell::AlertStyle::Warning;
    reminder.showsApplicationIcon = true;
    reminder.messageText = reminderMessage;
    reminder.buttons = { u"I Understand"_s };
    reminder.placedAsModalWindow = true;
    (void)alerts_.presentTaskbarAlert(reminder, 0.5);
}

} // namespace deze::install
