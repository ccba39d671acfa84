/*
 * Turns an alert's description into a modal dialog, and the state of its controls back into an
 * answer. The constructor builds everything in one pass and records the controls in lists that
 * keep the order of the alert's own; the wiring between controls, the answer and OwnControls all
 * rely on those indexes. A button stores its response before it ends the dialog, and reject() does
 * the same for a window that is closed. fitInto() measures the finished layout and may move the
 * informative text into a scroll area.
 */
#include "shell/views/AlertDialog.h"

#include "shell/ShellLog.h"
#include "shell/views/StatusPaintNote.h"
#include "shell/views/SunkenLine.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace deze::shell {

namespace {
// What a window manager's title bar takes beside the title: its icon, its close button, their room.
constexpr int titleBarRoom = 96;

// The return after the switch covers a value outside the named styles. With no default case, a
// compiler can still warn about a style that is added and not handled.
QStyle::StandardPixmap iconOf(AlertStyle style)
{
    switch (style) {
    case AlertStyle::Informational:
        return QStyle::SP_MessageBoxInformation;
    case AlertStyle::Warning:
        return QStyle::SP_MessageBoxWarning;
    case AlertStyle::Critical:
        return QStyle::SP_MessageBoxCritical;
    }
    return QStyle::SP_MessageBoxInformation;
}
} // namespace

QListWidget* makeScrollableList(const AlertAccessoryField& field, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(QStringLiteral("StartMenuCustomScrollableList"));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setUniformItemSizes(true);
    list->setTextElideMode(Qt::ElideRight);
    list->setFrameShape(QFrame::StyledPanel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Only whole rows count: a frame three and a half rows high has three visible rows, so a
    // fourth item brings the scroll bar. A frame lower than one row still counts as one.
    const int visibleRows = std::max(1, field.frame.height() / scrollableListRowHeight);
    // A scroller only when there are more rows than it shows, and then never hidden.
    list->setVerticalScrollBarPolicy(
        field.items.size() > visibleRows ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    for (const QString& title : field.items) {
        auto* item = new QListWidgetItem(title, list);
        item->setSizeHint(QSize(field.frame.width(), scrollableListRowHeight));
    }
    if (!field.items.isEmpty()) {
        // An index outside the items falls back to the first row: with five items, -1 and 7 both
        // choose row 0.
        const int row = field.selected >= 0 && field.selected < field.items.size() ? field.selected : 0;
        list->setCurrentRow(row);
        list->scrollToItem(list->item(row));
    }
    // Never an empty selection while it has rows: a click beside the rows keeps the row chosen.
    QObject::connect(list, &QListWidget::itemSelectionChanged, list, [list] {
        // Selecting the item raises this signal once more, but the selection is no longer empty
        // then, so it ends there.
        if (list->count() > 0 && list->selectedItems().isEmpty() && list->currentRow() >= 0)
            list->currentItem()->setSelected(true);
    });
    return list;
}

// Copies the value paired with a list row into the field and locks it; an empty value marks a row
// that leaves the text alone and lets the user type. With the values "a" and "", row 0 writes "a"
// and makes the field read-only, row 1 keeps the text and makes it editable, and rows -1 and 2
// change nothing.
void fillFieldFromListChoice(int row, const QStringList& values, QLineEdit* field)
{
    if (row < 0 || row >= values.size())
        return;
    const QString& value = values.at(row);
    if (!field)
        return;
    if (!value.isEmpty())
        field->setText(value);
    field->setReadOnly(!value.isEmpty());
}

void keepOnTop(QWidget* window)
{
    if (!window)
        return;
    // Qt hides a widget whose window flags change until it is shown again, so the flag is set only
    // where it is missing.
    if (!(window->windowFlags() & Qt::WindowStaysOnTopHint))
        window->setWindowFlag(Qt::WindowStaysOnTopHint, true);
    window->raise();
    window->activateWindow();
}

// Lays the icon out on the left and everything else in a column on the right. The order of the
// steps matters: check boxes may move into the accessory area, so that comes first; links between
// controls are made once both ends exist; the tab order comes last, when all the lists are filled.
// window_ and controls_ are the handles given to the alert's callbacks and act on this dialog.
AlertDialog::AlertDialog(const Alert& alert, QWidget* parent)
    : QDialog(
        parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      window_(this),
      controls_(*this)
{
    setModal(true);
    setWindowTitle(alert.messageText);
    auto* outer = new QHBoxLayout(this);
    auto* icon = new QLabel(this);
    // Without a window icon of the application, an alert that asks for it gets the icon of its
    // style.
    const QIcon image = alert.showsApplicationIcon && !QApplication::windowIcon().isNull()
        ? QApplication::windowIcon()
        : style()->standardIcon(iconOf(alert.style));
    icon->setPixmap(image.pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    outer->addWidget(icon);

    auto* column = new QVBoxLayout;
    column_ = column;
    outer->addLayout(column, 1);
    auto* message = new QLabel(alert.messageText, this);
    QFont bold = message->font();
    bold.setBold(true);
    message->setFont(bold);
    message->setWordWrap(true);
    message->setObjectName(QStringLiteral("messageText"));
    column->addWidget(message);
    // An empty text leaves informative_ null, which fitInto() takes as having nothing to scroll.
    if (!alert.informativeText.isEmpty()) {
        informative_ = new QLabel(alert.informativeText, this);
        informative_->setWordWrap(true);
        informative_->setObjectName(QStringLiteral("informativeText"));
        column->addWidget(informative_);
    }
    if (alert.textField) {
        textField_ = new QLineEdit(alert.textField->text, this);
        textField_->setPlaceholderText(alert.textField->placeholder);
        textField_->setMinimumSize(alert.textField->size);
        column->addWidget(textField_);
    }
    QWidget* accessoryArea = nullptr;
    if (alert.accessory) {
        auto* area = new QWidget(this);
        accessoryArea = area;
        area->setObjectName(QStringLiteral("alertAccessory"));
        // The controls inside are placed by their frames and not by a layout, so the area has no
        // size of its own to report and the column would not know what room to keep.
        area->setFixedSize(alert.accessory->size);
        for (const auto& field : alert.accessory->fields) {
            QWidget* control = nullptr;
            switch (field.kind) {
            case AlertAccessoryField::Kind::PopUp: {
                auto* popUp = new QComboBox(area);
                popUp->addItems(field.items);
                // An index out of range leaves the pop-up on its first item.
                if (field.selected >= 0 && field.selected < popUp->count())
                    popUp->setCurrentIndex(field.selected);
                control = popUp;
                break;
            }
            case AlertAccessoryField::Kind::List:
                control = makeScrollableList(field, area);
                break;
            case AlertAccessoryField::Kind::MultiLineText: {
                if (field.richText) {
                    auto* rich = new QTextEdit(area);
                    rich->setObjectName(QStringLiteral("alertRichText"));
                    rich->setAcceptRichText(true);
                    rich->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                    if (field.pointSize > 0) {
                        QFont font = rich->font();
                        font.setPointSizeF(field.pointSize);
                        rich->setFont(font);
                        rich->document()->setDefaultFont(font);
                    }
                    // The colour goes in before the text: with the cursor at the start of the
                    // document, setPlainText() keeps the current character format. Set afterwards,
                    // it would only apply to what is typed next.
                    if (field.textColor.isValid())
                        rich->setTextColor(field.textColor);
                    rich->setPlainText(field.text);
                    control = rich;
                    break;
                }
                auto* text = new QPlainTextEdit(area);
                text->setObjectName(QStringLiteral("alertMultiLineText"));
                text->setPlainText(field.text);
                text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
                control = text;
                break;
            }
            case AlertAccessoryField::Kind::Label: {
                auto* label = new QLabel(field.text, area);
                // A label of one line is centred in its frame's height; one that may have more
                // wraps and starts at the top.
                label->setWordWrap(field.maximumLines > 1);
                label->setAlignment(Qt::AlignLeft | (field.maximumLines > 1 ? Qt::AlignTop : Qt::AlignVCenter));
                // A tone that is neither standard nor green borrows the palette's placeholder
                // colour.
                if (field.tone != AlertAccessoryField::Tone::standard) {
                    QPalette colours = label->palette();
                    colours.setColor(QPalette::WindowText, field.tone == AlertAccessoryField::Tone::green
                            ? QColor(0x28, 0xCD, 0x41)
                            : colours.color(QPalette::PlaceholderText));
                    label->setPalette(colours);
                }
                control = label;
                break;
            }
            case AlertAccessoryField::Kind::ViewHost:
                control = new QWidget(area);
                // viewHost() knows a host by this name and gives null for any other kind of field,
                // so the two places must change together.
                control->setObjectName(QStringLiteral("alertViewHost"));
                break;
            case AlertAccessoryField::Kind::Text: {
                auto* edit = new QLineEdit(field.text, area);
                edit->setPlaceholderText(field.placeholder);
                edit->setReadOnly(!field.editable);
                control = edit;
                break;
            }
            }
            // An empty family or a zero means "as the control has it": only the parts that are
            // given replace those of the control's font.
            if (!field.fontFamily.isEmpty() || field.pointSize > 0 || field.weight > 0) {
                QFont font = control->font();
                if (!field.fontFamily.isEmpty())
                    font.setFamilies({ field.fontFamily });
                if (field.pointSize > 0)
                    font.setPointSizeF(field.pointSize);
                if (field.weight > 0)
                    font.setWeight(QFont::Weight(field.weight));
                control->setFont(font);
            }
            // QComboBox::activated comes only from the user's choice, even of the entry already
            // shown. A selection made in code does not run the callback.
            if (auto* popUp = qobject_cast<QComboBox*>(control); popUp && field.selectionChanged)
                connect(popUp, &QComboBox::activated, this, [this, popUp, changed = field.selectionChanged](int) {
                    changed(popUp->currentText(), controls_);
                });
            QRect frame = field.frame;
            // A list's rows fill its frame; its border goes around them.
            if (auto* list = qobject_cast<QListWidget*>(control)) {
                // For a list at top 10, 90 high with a border of 1, the height becomes 92.
                // QRect::bottom() is the last row inside, here 101, so an area 100 high grows to
                // 102.
                frame.setHeight(frame.height() + 2 * list->frameWidth());
                if (frame.bottom() >= area->height())
                    area->setFixedHeight(frame.bottom() + 1);
            }
            control->setGeometry(frame);
            accessoryFields_.push_back(control);
        }
        for (const auto& wanted : alert.accessory->buttons) {
            auto* button = new QPushButton(wanted.title, area);
            // Push buttons in a QDialog are auto-default: with the focus on one, it would take
            // Return away from the default button. The choices and the dialog's buttons switch
            // this off too.
            button->setAutoDefault(false);
            button->setObjectName(QStringLiteral("alertAccessoryButton"));
            button->setGeometry(wanted.frame);
            // Runs the callback with the window's handle. It stores no response and does not end
            // the dialog itself, unlike the choices and the buttons at the bottom.
            connect(button, &QPushButton::clicked, this, [this, pressed = wanted.pressed] {
                if (pressed)
                    pressed(window_);
            });
            accessoryButtons_.push_back(button);
        }
        column->addWidget(area);
        // A list paired with a text field fills it as its selection changes.
        for (std::size_t i = 0; i < alert.accessory->fields.size(); ++i) {
            const auto& field = alert.accessory->fields[i];
            auto* list = qobject_cast<QListWidget*>(accessoryFields_[i]);
            if (!list || !field.fillsField || *field.fillsField >= accessoryFields_.size())
                continue;
            // A control that is no line edit gives a null target, which fillFieldFromListChoice()
            // passes over.
            QPointer<QLineEdit> target = qobject_cast<QLineEdit*>(accessoryFields_[*field.fillsField]);
            connect(list, &QListWidget::currentRowChanged, this,
                [target, values = field.itemValues](int row) { fillFieldFromListChoice(row, values, target); });
        }
    }
    for (const auto& box : alert.checkBoxes) {
        // The titles are shown as they stand: an "&" in them is no shortcut mark.
        auto* check = new QCheckBox(QString(box.title).replace(u'&', QStringLiteral("&&")), this);
        check->setChecked(box.checked);
        check->setEnabled(box.enabled);
        check->setToolTip(box.toolTip);
        notePaintsOf(*check, lcShell(), QStringLiteral("alertCheck:") + box.title);
        checkBoxes_.push_back(check);
        // The frame counts from the accessory area's corner, so the box becomes a child of the
        // area. Without an area the box goes into the column, even if it has a frame.
        if (accessoryArea && box.frame) {
            check->setParent(accessoryArea);
            check->setGeometry(*box.frame);
        } else {
            column->addWidget(check);
        }
    }
    // A user's change is put to the box's own question first; a box enabled by another follows it.
    for (std::size_t i = 0; i < alert.checkBoxes.size(); ++i) {
        QCheckBox* check = checkBoxes_[i];
        const auto changing = alert.checkBoxes[i].changing;
        // clicked() arrives when the box has already changed, and setChecked() does not send it. A
        // refusal therefore has to turn the box back, and doing so does not ask the question
        // again.
        connect(check, &QCheckBox::clicked, this, [check, changing](bool checked) {
            if (changing && !changing(checked)) {
                const QSignalBlocker quiet(check);
                check->setChecked(!checked);
            }
        });
        // An index outside the list, or the box's own, is ignored. Switching the other box off
        // also clears this one, so it does not stay checked while it can't be reached. How the box
        // opens comes from its own enabled value, not from the other box.
        if (const auto by = alert.checkBoxes[i].enabledWhileChecked;
            by && *by < checkBoxes_.size() && *by != i) {
            connect(checkBoxes_[*by], &QCheckBox::toggled, check, [check](bool on) {
                check->setEnabled(on);
                if (!on)
                    check->setChecked(false);
            });
        }
    }

    for (const auto& choices : alert.choiceRows) {
        // A row without choices stands for a dividing line.
        if (choices.empty()) {
            QFrame* line = sunkenLine(this);
            line->setFixedWidth(alert.choicesWidth);
            column->addWidget(line);
            continue;
        }
        auto* choiceRow = new QHBoxLayout;
        choiceRow->setSpacing(8);
        for (const auto& choice : choices) {
            auto* button = new QPushButton(choice.title, this);
            button->setAutoDefault(false);
            button->setObjectName(QStringLiteral("alertChoice"));
            // The response is copied into the lambda, as the alert need not live as long as the
            // dialog. It is stored before done(), which ends the dialog.
            connect(button, &QPushButton::clicked, this, [this, response = choice.response] {
                response_ = response;
                done(QDialog::Accepted);
            });
            choiceRow->addWidget(button, 1);
            choices_.push_back(button);
        }
        // The holder fixes the row's width and the equal stretch shares it out: at a width of 308,
        // two buttons with the gap of 8 between them get 150 each, unless a title needs more.
        auto* holder = new QWidget(this);
        holder->setFixedWidth(alert.choicesWidth);
        choiceRow->setContentsMargins(0, 0, 0, 0);
        holder->setLayout(choiceRow);
        column->addWidget(holder, 0, Qt::AlignLeft);
    }

    auto* row = new QHBoxLayout;
    row->addStretch(1);
    // An alert that names no buttons still gets one, so buttons_ has a front to make the default
    // and the dialog can be answered.
    const QStringList titles = alert.buttons.isEmpty() ? QStringList { QStringLiteral("OK") } : alert.buttons;
    for (qsizetype i = 0; i < titles.size(); ++i) {
        auto* button = new QPushButton(QString(titles.at(i)).replace(u'&', QStringLiteral("&&")), this);
        button->setAutoDefault(false);
        if (alert.destructiveButton == i) {
            QPalette red = button->palette();
            red.setColor(QPalette::ButtonText, destructiveRed);
            button->setPalette(red);
        }
        notePaintsOf(*button, lcShell(), QStringLiteral("alertButton:") + titles.at(i));
        // Responses follow the order of the alert's list and not the place on screen: the third
        // title answers alertFirstButton + 2.
        const int response = alertFirstButton + static_cast<int>(i);
        connect(button, &QPushButton::clicked, this, [this, response] {
            response_ = response;
            done(QDialog::Accepted);
        });
        buttons_.push_back(button);
    }
    buttons_.front()->setDefault(true);
    // The first button sits rightmost, the others leftwards from it.
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
        row->addWidget(*it);
    column->addLayout(row);

    // The keyboard's order: the fields, the check boxes, the accessory's buttons, the choices,
    // then the buttons as they sit; the first field or box has the focus as the dialog opens.
    std::vector<QWidget*> order;
    if (textField_)
        order.push_back(textField_);
    order.insert(order.end(), accessoryFields_.begin(), accessoryFields_.end());
    order.insert(order.end(), checkBoxes_.begin(), checkBoxes_.end());
    // Read before the buttons join the list, so an alert with nothing but buttons leaves the first
    // focus to Qt. The loop below still runs over the whole order: when the fields and boxes are
    // all disabled, the focus goes to the first enabled button.
    const bool startsAtAControl = !order.empty();
    order.insert(order.end(), accessoryButtons_.begin(), accessoryButtons_.end());
    order.insert(order.end(), choices_.begin(), choices_.end());
    order.insert(order.end(), buttons_.rbegin(), buttons_.rend());
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
    if (startsAtAControl) {
        for (QWidget* control : order)
            if (control->isEnabled()) {
                control->setFocus();
                break;
            }
    }
}

// A dialog hidden by OwnWindow::orderOut() does not count as open, so bringToFront() and
// dropOpen() do nothing until it is shown again.
bool AlertDialog::OwnControls::isOpen() const
{
    return dialog_.isVisible();
}

void AlertDialog::OwnControls::bringToFront()
{
    if (!isOpen())
        return;
    dialog_.raise();
    dialog_.activateWindow();
}

// The bounds check for the methods that take an index: one past the end gives null. qobject_cast
// passes null on, so they do nothing for such an index.
QWidget* AlertDialog::OwnControls::field(std::size_t index) const
{
    const auto& fields = dialog_.accessoryFields_;
    return index < fields.size() ? fields[index] : nullptr;
}

// Only labels take the text; for any other kind of field the call has no effect.
void AlertDialog::OwnControls::setText(std::size_t index, const QString& text)
{
    if (auto* label = qobject_cast<QLabel*>(field(index)))
        label->setText(text);
}

QWidget* AlertDialog::OwnControls::viewHost(std::size_t index)
{
    QWidget* host = field(index);
    return host && host->objectName() == QStringLiteral("alertViewHost") ? host : nullptr;
}

void AlertDialog::OwnControls::dropOpen(std::size_t index)
{
    if (auto* popUp = qobject_cast<QComboBox*>(field(index)); popUp && isOpen())
        popUp->showPopup();
}

// Fades the control out to 0.18 and back three times: two steps of 120 ms, looped three times,
// take 720 ms.
void AlertDialog::OwnControls::flash(std::size_t index)
{
    QWidget* target = field(index);
    if (!target)
        return;
    auto* effect = new QGraphicsOpacityEffect(target);
    // Qt deletes the effect a widget had before, and the animation is the effect's child. A second
    // flash therefore ends a running one, and the old one can't remove the new effect.
    target->setGraphicsEffect(effect);
    auto* group = new QSequentialAnimationGroup(effect);
    for (const auto& [from, to] : { std::pair { 1.0, 0.18 }, std::pair { 0.18, 1.0 } }) {
        auto* step = new QPropertyAnimation(effect, "opacity", group);
        step->setDuration(120);
        step->setStartValue(from);
        step->setEndValue(to);
        group->addAnimation(step);
    }
    group->setLoopCount(3);
    // The effect goes with the flash: a control left behind an effect draws slower.
    QObject::connect(group, &QAbstractAnimation::finished, target, [target] { target->setGraphicsEffect(nullptr); });
    group->start();
}

// The rectangle includes the window manager's frame, which geometry() would leave out.
std::optional<QRect> AlertDialog::OwnWindow::frame() const
{
    if (!dialog_)
        return std::nullopt;
    return dialog_->frameGeometry();
}

// Hides the dialog without storing a response; its controls keep their values for orderFront().
void AlertDialog::OwnWindow::orderOut()
{
    if (dialog_)
        dialog_->hide();
}

void AlertDialog::OwnWindow::orderFront()
{
    if (!dialog_)
        return;
    // Shown first, because raising and activating are meant for a visible window.
    dialog_->show();
    keepOnTop(dialog_);
}

// Escape and the title bar's close button end here. They answer like the button whose text is
// exactly "Cancel", or alertClosed if there is none: with "Delete" and "Cancel" the response is
// alertFirstButton + 1. The base call comes last, since it ends the dialog.
void AlertDialog::reject()
{
    response_ = alertClosed;
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i]->text() == QStringLiteral("Cancel"))
            response_ = alertFirstButton + static_cast<int>(i);
    }
    QDialog::reject();
}

// Sizes the dialog for its content and then for the room: first wide enough for the title, then as
// high as that width needs. If it is still too high, only the informative text gives way, by
// scrolling; the message, the fields and the buttons keep their size.
void AlertDialog::fitInto(QSize room)
{
    // The title is the message: the window manager draws it in a bold face beside its own icon
    // and close button, and cuts it short when it does not fit.
    QFont bold = font();
    bold.setBold(true);
    // A title 400 pixels wide asks for 496 with its surroundings, or for the room's width if that
    // is less.
    const int titleWidth
        = std::min(room.width(), QFontMetrics(bold).horizontalAdvance(windowTitle()) + titleBarRoom);
    // A minimum width set by hand takes the place of the layout's own, so a smaller one must not
    // be set: the controls could then be squeezed below what they need.
    if (titleWidth > layout()->totalMinimumSize().width())
        setMinimumWidth(titleWidth);
    adjustSize();
    // Wider than it asked to be, its wrapped texts need fewer lines.
    if (layout()->hasHeightForWidth())
        resize(width(), layout()->totalHeightForWidth(width()));
    const int excess = this->height() - room.height();
    // Once the text has moved into a scroll area its parent is no longer the dialog, so a later
    // call does not wrap it a second time.
    if (excess <= 0 || !informative_ || informative_->parentWidget() != this)
        return;
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("informativeScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Measured before the move, because the scroll area resizes the text to its own width.
    const QSize shown = informative_->size();
    // The layout hands back the text's old item, which it no longer owns.
    delete column_->replaceWidget(informative_, scroll);
    scroll->setWidget(informative_);
    // As wide as the text was, with room for the scroll bar; a few lines at the least.
    scroll->setMinimumWidth(shown.width() + scroll->verticalScrollBar()->sizeHint().width());
    // A text 500 high with an excess of 200 is shown 300 high. With an excess of 460 and lines of
    // 16, the 40 left are less than four lines, so it gets 64; this minimum wins over the room.
    scroll->setFixedHeight(std::max(shown.height() - excess, 4 * fontMetrics().lineSpacing()));
    // The scroll area changed what the layout needs, so the size is worked out again in the same
    // two steps.
    adjustSize();
    if (layout()->hasHeightForWidth())
        resize(width(), layout()->totalHeightForWidth(width()));
}

// Reads the controls as they stand, so it also works for a dialog that is already hidden. An empty
// choice adds an empty text to keep its place, but a view host adds nothing: a text field, a host
// and a list give two values, the list's at index 1. Rich text comes back as HTML, and a label
// with whatever setText() last gave it.
AlertAnswer AlertDialog::answer() const
{
    AlertAnswer answer;
    answer.response = response_;
    for (const auto* check : checkBoxes_)
        answer.checkBoxes.push_back(check->isChecked());
    if (textField_)
        answer.text = textField_->text();
    for (const auto* control : accessoryFields_) {
        if (const auto* popUp = qobject_cast<const QComboBox*>(control))
            answer.accessoryValues.append(popUp->currentIndex() >= 0 ? popUp->currentText() : QString());
        else if (const auto* edit = qobject_cast<const QLineEdit*>(control))
            answer.accessoryValues.append(edit->text());
        else if (const auto* list = qobject_cast<const QListWidget*>(control))
            answer.accessoryValues.append(list->currentItem() ? list->currentItem()->text() : QString());
        else if (const auto* text = qobject_cast<const QPlainTextEdit*>(control))
            answer.accessoryValues.append(text->toPlainText());
        else if (const auto* rich = qobject_cast<const QTextEdit*>(control))
            answer.accessoryValues.append(rich->toHtml());
        else if (const auto* label = qobject_cast<const QLabel*>(control))
            answer.accessoryValues.append(label->text());
    }
    return answer;
}

} // namespace deze::shell
