/*
 * Builds the chooser window at fixed positions and mirrors the state of PresetChooserModel in it.
 * A pick in either list goes to the model, which updates its selections and pane and calls back
 * chooserChanged() to redraw the lists, texts and preview panel. Buttons and keys change nothing
 * themselves: they end the modal run with a code, which the chooser passes to the model's
 * respond(). The filling_ flag separates the user's picks from changes the dialog makes to its own
 * lists.
 */
#include "settings/presets/views/ApplicationPresetsDialog.h"

#include "install/presets/views/PresetPreviewPanel.h"
#include "settings/presets/views/ApplicationPresetsChooser.h"
#include "settings/presets/views/PresetSaveArrow.h"

#include <QComboBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QToolButton>

namespace deze::settings {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int margin = 20;
constexpr int accessoryTop = 40; // below the close button
constexpr int bottomRowHeight = 30;
constexpr int dialogWidth = ApplicationPresetsDialog::contentWidth + 2 * margin;
// 40 + 390 + 14 + 30 + 16 = 490 high; the width is 796 + 2 × 20 = 836.
constexpr int dialogHeight
    = accessoryTop + ApplicationPresetsDialog::contentHeight + 14 + bottomRowHeight + 16;

// Sizes are the layout's points, one pixel each.
QFont weighted(double size, QFont::Weight weight)
{
    QFont font;
    // Pixel sizes are whole numbers, so the lists' 12.5 becomes 13.
    font.setPixelSize(qRound(size));
    font.setWeight(weight);
    return font;
}

QComboBox* makeList(QWidget* parent, int width)
{
    auto* list = new QComboBox(parent);
    list->setFont(weighted(12.5, QFont::Medium));
    list->setFixedWidth(width);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(8);
    return list;
}

// An empty string stands for a separator. Each real item carries its own text as data, which is
// what the selection is looked up by and what the model is told.
void fill(QComboBox& list, const QStringList& items, const QString& selected)
{
    list.clear();
    for (const QString& item : items) {
        if (item.isEmpty())
            list.insertSeparator(list.count());
        else
            list.addItem(item, item);
    }
    // findData gives -1 for a name not in the list; the first item, the model's "nothing chosen"
    // entry, is then selected.
    list.setCurrentIndex(std::max(0, list.findData(selected)));
}

QToolButton* smallButton(
    QWidget* parent, const QString& title, double pointSize, const QColor& tint, const QString& tooltip)
{
    auto* button = new QToolButton(parent);
    button->setText(title);
    button->setAutoRaise(true);
    button->setFont(weighted(pointSize, QFont::Bold));
    button->setFixedWidth(22);
    button->setToolTip(tooltip);
    // An invalid colour means no tint: the button keeps the text colour of its palette.
    if (tint.isValid()) {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, tint);
        button->setPalette(palette);
    }
    return button;
}

QPushButton* pushButton(QWidget* parent, const QString& title)
{
    auto* button = new QPushButton(title, parent);
    button->setFont(weighted(13, QFont::Medium));
    // Push buttons in a QDialog are auto-default unless told otherwise, and a focused one would
    // take Return as its own click. With this off, Return reaches keyPressEvent() and means
    // "Continue →".
    button->setAutoDefault(false);
    return button;
}

} // namespace

void flashPresetRequired(QWidget& widget)
{
    auto* effect = new QGraphicsOpacityEffect(&widget);
    // The widget takes ownership and deletes any effect it had. As the animation is a child of its
    // effect, a flash started during another one replaces it entirely.
    widget.setGraphicsEffect(effect);
    auto* animation = new QPropertyAnimation(effect, "opacity", effect);
    animation->setObjectName(u"deze-settings-preset-required-flash"_s);
    animation->setDuration(240);
    animation->setKeyValueAt(0.0, 1.0);
    // The dip comes halfway, 120 ms down and 120 ms back; three loops make 720 ms in all.
    animation->setKeyValueAt(0.5, 0.18);
    animation->setKeyValueAt(1.0, 1.0);
    animation->setLoopCount(3);
    // The effect goes once the flash is over, so the list draws as before.
    QObject::connect(animation, &QPropertyAnimation::finished, &widget, [w = QPointer<QWidget>(&widget)] {
        if (w)
            w->setGraphicsEffect(nullptr);
    });
    animation->start();
}

ApplicationPresetsDialog::ApplicationPresetsDialog(PresetChooserModel& model, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setWindowTitle(u"Application Presets"_s);
    setFixedSize(dialogWidth, dialogHeight);

    auto* accessory = new QWidget(this);
    accessory->setObjectName(u"preset-chooser-accessory"_s);
    accessory->setGeometry(margin, accessoryTop, contentWidth, contentHeight);

    auto* header = new QWidget(accessory);
    header->setObjectName(u"preset-chooser-header"_s);
    header->setGeometry(0, 6, contentWidth, 30);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    auto* title = new QLabel(u"Application Presets"_s, header);
    // A little under the layout's 16 points: this platform's bold face runs wider, and the row
    // must hold both fixed-width lists.
    title->setFont(weighted(14, QFont::Bold));
    presetList_ = makeList(header, 190);
    row->addWidget(title);
    row->addWidget(presetList_);
    row->addStretch(1);
    auto* packagesLabel = new QLabel(u"User Packages"_s, header);
    packagesLabel->setFont(title->font());
    packageList_ = makeList(header, 214);
    auto* remove = smallButton(header, u"✕"_s, 13, QColor(0xff, 0x3b, 0x30), u"Remove selected package"_s);
    // The arrows in the text colour: white would vanish on a light window.
    auto* import = smallButton(header, u"←"_s, 16, QColor(), u"Import package"_s);
    auto* exportButton = smallButton(header, u"→"_s, 16, QColor(), u"Export selected package"_s);
    row->addWidget(packagesLabel);
    row->addWidget(packageList_);
    row->addWidget(remove);
    row->addWidget(import);
    row->addWidget(exportButton);

    description_ = new QLabel(accessory);
    description_->setObjectName(u"preset-chooser-description"_s);
    description_->setWordWrap(true);
    description_->setFont(weighted(12, QFont::Normal));
    description_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // 390 - 306 - 44 = 40, so the text takes 40 to 84 within the accessory, under the header that
    // ends at 36.
    description_->setGeometry(0, contentHeight - 306 - 44, contentWidth, 44);

    // The pane: its setting lines and drawn preview, one panel at a time.
    content_ = new QWidget(accessory);
    content_->setObjectName(u"preset-chooser-content"_s);
    // 390 - 36 - 266 = 88, four pixels below the description; the 258-pixel preview fits in the
    // 266 with 8 to spare.
    content_->setGeometry(0, contentHeight - 36 - 266, contentWidth, 266);

    auto* close = new QToolButton(this);
    close->setObjectName(u"preset-chooser-close"_s);
    close->setText(u"×"_s);
    close->setAutoRaise(true);
    close->setFont(weighted(18, QFont::DemiBold));
    close->setToolTip(u"Close"_s);
    // In the secondary text colour, as the caption is.
    QPalette closeInk = close->palette();
    closeInk.setColor(QPalette::ButtonText, closeInk.color(QPalette::PlaceholderText));
    close->setPalette(closeInk);
    close->setGeometry(width() - 38, 8, 28, 26);

    // The bottom row is laid out from the right: y is 490 - 16 - 30 = 444, "Continue →" starts at
    // 836 - 20 - 118 = 698 and "Cancel" at 698 - 8 - 96 = 594. Cancel's place is read from
    // continue_, so that one must be placed first.
    const int y = height() - 16 - bottomRowHeight;
    continue_ = pushButton(this, u"Continue →"_s);
    continue_->setGeometry(width() - margin - 118, y, 118, bottomRowHeight);
    cancel_ = pushButton(this, u"Cancel"_s);
    cancel_->setGeometry(continue_->x() - 8 - 96, y, 96, bottomRowHeight);
    caption_ = new QLabel(this);
    caption_->setFont(weighted(12, QFont::DemiBold));
    caption_->setForegroundRole(QPalette::PlaceholderText);
    caption_->setGeometry(margin, y + 4, 132, 22);
    savePreset_ = pushButton(this, u"Save Preset"_s);
    // At least 118 wide, more when the style's font needs it. The arrow is installed after this,
    // once both buttons have their size.
    savePreset_->resize(std::max(118, savePreset_->sizeHint().width() + 22), bottomRowHeight);
    installPresetSaveArrow(*this, *savePreset_, *cancel_);

    // currentIndexChanged also fires when code moves the index. Without the filling_ check, the
    // redraw in chooserChanged() would report back to the model as a new pick and start another
    // redraw.
    connect(presetList_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            model_.presetSelectionChanged(presetList_->currentData().toString());
    });
    connect(packageList_, &QComboBox::currentIndexChanged, this, [this] {
        if (!filling_)
            model_.packageSelectionChanged(packageList_->currentData().toString());
    });
    // Makes one slot per code. done(code) hides the dialog and ends its run with that code; the
    // widgets stay alive, so the chooser can present the same dialog again.
    const auto ends = [this](int code) { return [this, code] { done(code); }; };
    connect(import, &QToolButton::clicked, this, ends(chooserCode::importPreset));
    connect(exportButton, &QToolButton::clicked, this, ends(chooserCode::exportPreset));
    connect(remove, &QToolButton::clicked, this, ends(chooserCode::removeCustomPreset));
    connect(savePreset_, &QPushButton::clicked, this, ends(chooserCode::saveNewPreset));
    connect(continue_, &QPushButton::clicked, this, ends(chooserCode::continueChooser));
    connect(cancel_, &QPushButton::clicked, this, ends(chooserCode::cancelChooser));
    connect(close, &QToolButton::clicked, this, ends(chooserCode::cancelChooser));

    // The built-in names do not change while the window lives, so this list is filled once and
    // later only its index moves.
    filling_ = true;
    fill(*presetList_, PresetChooserModel::presetItems(), model_.presetSelection());
    filling_ = false;
    // Attached only now that every widget exists, since a notification touches them all. The model
    // changed before it had a listener, so the first drawing is asked for by hand.
    model_.setListener(this);
    chooserChanged();
}

ApplicationPresetsDialog::~ApplicationPresetsDialog()
{
    // The model lives on in the chooser after the dialog is gone and would otherwise call a
    // destroyed listener.
    model_.setListener(nullptr);
}

void ApplicationPresetsDialog::chooserChanged()
{
    filling_ = true;
    presetList_->setCurrentIndex(std::max(0, presetList_->findData(model_.presetSelection())));
    // Packages can be imported, saved or removed between runs, so this list is rebuilt each time,
    // while the preset list above only has its index moved.
    fill(*packageList_, model_.packageItems(), model_.packageSelection());
    filling_ = false;
    const PresetChooserPane& pane = model_.pane();
    caption_->setText(pane.caption);
    savePreset_->setEnabled(pane.savePresetEnabled);
    description_->setText(pane.description);
    // Direct children only: deleting a panel deletes its descendants too, and a recursive search
    // would leave pointers to them in the list being walked.
    for (QWidget* old : content_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        delete old;
    QWidget* panel = install::presets::makePresetPreviewPanel(pane.lines, pane.presetName,
        pane.background.isNull() ? std::nullopt : std::optional(pane.background), previewLinesWidth,
        previewHeight, model_.chooser().services().presetImages, content_);
    panel->setObjectName(u"preset-chooser-preview"_s);
    panel->move(0, 0);
    // A child added to a parent that is already visible stays hidden until shown.
    panel->show();
}

void ApplicationPresetsDialog::flash(ChooserList list)
{
    flashPresetRequired(list == ChooserList::presets ? *presetList_ : *packageList_);
}

void ApplicationPresetsDialog::startOpening(bool flashPresetList)
{
    // Called before the dialog is presented, and presenting blocks until it closes. The delayed
    // call therefore runs inside the modal loop, when there is a visible list to flash or open.
    opening_ = model_.chooser().services().scheduler.singleShot(
        std::chrono::milliseconds(50), [this, flashPresetList] {
            // The window may already have been dismissed, or not yet be up, when the 50 ms have
            // passed; a popup would then have no window under it.
            if (!isVisible() || !isModal())
                return;
            if (flashPresetList)
                flashPresetRequired(*presetList_);
            else
                presetList_->showPopup();
        });
}

// Return and the keypad's Enter continue, Escape cancels. They are caught before QDialog, whose
// own Escape handling would end the run with its reject result instead of a chooser code.
void ApplicationPresetsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        done(chooserCode::continueChooser);
        return;
    }
    if (event->key() == Qt::Key_Escape) {
        done(chooserCode::cancelChooser);
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace deze::settings
