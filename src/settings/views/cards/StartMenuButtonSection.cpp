/*
 * Builds the start button part of the appearance card as one widget: a heading, two size sliders,
 * the image offset controls, and a last row of options with the image preview. Edits go to the
 * model through bindings or through the shared card actions, and the offset labels and the preview
 * are refreshed by model callbacks tied to their own widgets. Several handlers keep references to
 * the inputs and actions passed in, so those must live as long as the section. Some rows are
 * wrapped in search rows whose target names let the settings search find them.
 */
#include "appearance/Glyphs.h"
#include "appearance/StartButtonFaces.h"
#include "appearance/views/DezeTapGlyph.h"
#include "appearance/views/HelpButton.h"
#include "model/AppModel.h"
#include "settings/AppearanceCardActions.h"
#include "settings/SettingValueText.h"
#include "settings/SettingsTabState.h"
#include "settings/views/SettingRows.h"
#include "settings/views/SettingsHeader.h"
#include "settings/views/cards/AppearancePanels.h"
#include "settings/views/cards/AppearanceRowParts.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/DoubleSlider.h"
#include "shell/views/SettingsSearchRow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The pad's backing: a rounded rectangle of the text colour at 6 %.
class PadBacking final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    // The colour is read from the palette at each paint, so the backing follows a palette change
    // without being rebuilt.
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        fill.setAlphaF(0.06f);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 12, 12);
        painter.fillPath(shape, fill);
    }
};

// The direction word serves four purposes: it ends the object name, appears in the tooltip and the
// accessible name, and is the argument the model receives. Changing its text therefore changes
// behaviour as well as wording.
QToolButton* imageMoveButton(AppModel& model, const QString& direction, QStringView symbol, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(u"imageMove."_s + direction);
    button->setFixedSize(24, 20);
    button->setIconSize(QSize(12, 12));
    button->setIcon(appearance::Glyphs::icon(
        symbol, 10, appearance::GlyphWeight::Bold, button->palette().color(QPalette::WindowText), 2.0));
    // The style sheet needs the colour as plain numbers, so the palette is read once here, when
    // the button is built. Black text, for example, gives rgba(0, 0, 0, 0.14).
    QColor fill = button->palette().color(QPalette::WindowText);
    button->setStyleSheet(
        u"QToolButton { border: none; border-radius: 5px; background: rgba(%1, %2, %3, 0.14); }"_s
            .arg(fill.red())
            .arg(fill.green())
            .arg(fill.blue()));
    // Held, it keeps moving the image one point per repeat.
    button->setAutoRepeat(true);
    button->setToolTip(u"Move the image %1 (hold to keep moving)"_s.arg(direction));
    button->setAccessibleName(u"Move image "_s + direction);
    // Auto-repeat emits clicked again and again while the button is held, so this one handler
    // serves both a single click and a hold. The button is also the context object, which ends the
    // connection with it; the model is held by reference and must live longer.
    QObject::connect(button, &QToolButton::clicked, button,
        [&model, direction] { model.moveApplicationsContainerImage(direction); });
    return button;
}

// Lays the four arrows out as a cross: up, then left, picture and right, then down. Every cell is
// 24 x 20 with gaps of 2, so the middle row is 3 * 24 + 2 * 2 = 76 wide, and the margins of 5
// bring the pad to 86 x 74.
QWidget* applicationsContainerImagePad(AppModel& model, QWidget* parent)
{
    auto* backing = new PadBacking(parent);
    backing->setObjectName(u"imagePad"_s);
    auto* column = new QVBoxLayout(backing);
    column->setContentsMargins(5, 5, 5, 5);
    column->setSpacing(2);
    column->addWidget(
        imageMoveButton(model, u"up"_s, u"arrowtriangle.up.fill", backing), 0, Qt::AlignHCenter);
    auto* middle = new QHBoxLayout;
    middle->setSpacing(2);
    middle->addWidget(imageMoveButton(model, u"left"_s, u"arrowtriangle.left.fill", backing));
    // The picture in the centre has the same size as the arrow buttons, which keeps the cross
    // even. It has no handler.
    auto* picture = new QLabel(backing);
    picture->setFixedSize(24, 20);
    picture->setAlignment(Qt::AlignCenter);
    picture->setForegroundRole(QPalette::PlaceholderText);
    picture->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(u"photo", 10,
        appearance::GlyphWeight::Regular, picture->palette().color(QPalette::PlaceholderText), 2.0)));
    middle->addWidget(picture);
    middle->addWidget(imageMoveButton(model, u"right"_s, u"arrowtriangle.right.fill", backing));
    column->addLayout(middle);
    column->addWidget(
        imageMoveButton(model, u"down"_s, u"arrowtriangle.down.fill", backing), 0, Qt::AlignHCenter);
    return backing;
}

// Label (290 wide), a continuous slider and the value in " px" (76 wide).
QWidget* sizeRow(const QString& title, QStringView symbol, const QString& name, double minimum,
    double maximum, shell::SettingBinding<double> value, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    auto* label = symbolLabel(title, symbol, widget);
    label->setFixedWidth(290);
    row->addWidget(label);
    // The formatter shapes only the text shown beside the slider. The binding is received by value
    // and moved on here, so it must not be used after this call.
    shell::boundSliderWithValue(
        *row, widget, minimum, maximum, std::move(value),
        [](double shown) { return formattedSettingValue(shown, u" px"_s); }, u"sizeValue"_s);
    return widget;
}

// Puts the two preset buttons, the label, the arrow pad and the four current offsets side by side.
// The leading stretch pushes them all to the right edge. The pad and the buttons only change
// values; the grid shows the result once the model announces it.
QWidget* offsetControls(const AppearanceCardParts& parts, QWidget* parent)
{
    AppModel& model = parts.inputs.model;
    auto* widget = new QWidget(parent);
    widget->setObjectName(u"imageOffsetControls"_s);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addStretch(1);

    auto* sides = new QVBoxLayout;
    sides->setSpacing(8);
    // The third element is the left offset handed to the action: a named constant for the left
    // button and 0 for the right one.
    for (const auto& [title, symbol, left] :
        { std::tuple { u"Set Left"_s, u"arrow.left.to.line", AppearanceCardActions::setLeftOffset },
            std::tuple { u"Set Right"_s, u"arrow.right.to.line", 0 } }) {
        auto* button = new QPushButton(title, widget);
        button->setObjectName(title);
        button->setIcon(symbolIcon(symbol, 12, *button));
        // The left offset is copied into each handler, since the loop variable ends with its pass.
        // The actions object is only referred to and has to outlive the button.
        QObject::connect(button, &QPushButton::clicked, button,
            [&actions = parts.actions, left] { actions.setAppContainerImageOffsets(left); });
        sides->addWidget(button, 0, Qt::AlignLeft);
    }
    row->addLayout(sides);
    row->addWidget(symbolLabel(u"Offset"_s, u"arrow.up.and.down.and.arrow.left.and.right", widget));
    row->addWidget(applicationsContainerImagePad(model, widget), 0, Qt::AlignVCenter);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(14);
    grid->setVerticalSpacing(4);
    // The entries run up, down, left, right, and the labels are collected in that order. The array
    // of values in the refresh function below is matched to them by index, so both must be
    // reordered together. The last two numbers are the grid position, which puts up and down on
    // the first line and left and right on the second.
    const struct {
        const char* name;
        const char16_t* symbol;
        int rowIndex;
        int columnIndex;
    } offsets[] = { { "appContainerImageUp", u"arrow.up", 0, 0 },
        { "appContainerImageDown", u"arrow.down", 0, 1 }, { "appContainerImageLeft", u"arrow.left", 1, 0 },
        { "appContainerImageRight", u"arrow.right", 1, 1 } };
    QList<QLabel*> values;
    for (const auto& offset : offsets) {
        auto* cell = new QWidget(widget);
        auto* cellRow = new QHBoxLayout(cell);
        cellRow->setContentsMargins(0, 0, 0, 0);
        cellRow->setSpacing(3);
        auto* mark = new QLabel(cell);
        mark->setPixmap(QPixmap::fromImage(appearance::Glyphs::image(QStringView(offset.symbol), 11,
            appearance::GlyphWeight::Regular, mark->palette().color(QPalette::PlaceholderText), 2.0)));
        cellRow->addWidget(mark);
        auto* value = new QLabel(cell);
        value->setObjectName(QString::fromLatin1(offset.name));
        value->setForegroundRole(QPalette::PlaceholderText);
        // Digits of equal width keep the text from shifting while a held arrow button counts
        // through the values.
        shell::useTabularDigits(*value);
        cellRow->addWidget(value);
        values.append(value);
        grid->addWidget(cell, offset.rowIndex, offset.columnIndex);
    }
    // The list of label pointers is copied because the local list ends with this function while
    // the callbacks stay. Index 2, for instance, pairs the left offset with the label in row 1,
    // column 0; a value of 12 there reads "12 px".
    auto show = [values, &model] {
        const int shown[] = { model.appContainerImageUp(), model.appContainerImageDown(),
            model.appContainerImageLeft(), model.appContainerImageRight() };
        for (qsizetype i = 0; i < values.size(); ++i)
            values[i]->setText(QString::asprintf("%lld", static_cast<long long>(shown[i])) + u" px"_s);
    };
    // Each offset is a separate setting, so each needs its own subscription. Any one of them
    // rewrites all four labels, which is harmless because the text is always taken from the
    // model's current values.
    model.onChange(setting::appContainerImageUp, widget, show);
    model.onChange(setting::appContainerImageDown, widget, show);
    model.onChange(setting::appContainerImageLeft, widget, show);
    model.onChange(setting::appContainerImageRight, widget, show);
    // The labels are created without text, so they are filled once here instead of waiting for a
    // first change.
    show();
    row->addLayout(grid);
    return widget;
}

// Pairs the image choices on the left with a large clickable preview on the right. The text button
// and the preview open the same icon editor.
QWidget* startButtonImageRow(const AppearanceCardParts& parts, QWidget* parent)
{
    const AppearanceCardInputs& in = parts.inputs;
    auto* widget = new QWidget(parent);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);

    auto* choices = new QVBoxLayout;
    choices->setSpacing(6);
    auto* noImage = shell::boundCheckBox(
        u"No Image in Start Menu"_s, shell::modelBinding(in.model, setting::appContainerNoImage), widget);
    noImage->setObjectName(u"appContainerNoImage"_s);
    noImage->setIcon(symbolIcon(u"eye.slash", 12, *noImage));
    choices->addWidget(noImage, 0, Qt::AlignLeft);
    auto* change = new QPushButton(u"Change Deze Image"_s, widget);
    change->setObjectName(u"changeDezeImage"_s);
    change->setFlat(true);
    change->setCursor(Qt::PointingHandCursor);
    change->setIcon(symbolIcon(u"photo", 12, *change));
    QFont link = change->font();
    link.setWeight(QFont::DemiBold);
    link.setItalic(true);
    change->setFont(link);
    change->setForegroundRole(QPalette::Link);
    choices->addWidget(change, 0, Qt::AlignLeft);
    row->addLayout(choices);

    auto* preview = new QToolButton(widget);
    preview->setObjectName(u"startButtonImagePreview"_s);
    preview->setAutoRaise(true);
    preview->setFixedSize(72, 72);
    preview->setIconSize(QSize(72, 72));
    preview->setToolTip(u"Change Deze Image"_s);
    preview->setAccessibleName(u"Change Deze Image"_s);
    if (in.startButtonDisplayImage) {
        // Scaled again only for another image: the model announces every change of any setting.
        auto show = [preview, image = in.startButtonDisplayImage, shown = std::make_shared<qint64>(-1)] {
            // The last key is shared through a pointer because the function is copied: one copy
            // goes to the model and another is called below. It starts at -1 while a null image
            // counts as 0, so the first call gets past the comparison even without an image and
            // sets an empty icon. Later calls with the same image return before the scaling.
            const QImage face = image();
            const qint64 key = face.isNull() ? 0 : face.cacheKey();
            if (key == *shown)
                return;
            *shown = key;
            // The image is scaled to fit 144 x 144, twice the 72 of the button, which leaves
            // enough pixels for a screen with a ratio of 2. The proportions are kept: an image of
            // 400 x 200 becomes 144 x 72.
            preview->setIcon(face.isNull() ? QIcon()
                                           : QIcon(QPixmap::fromImage(face.scaled(QSize(144, 144),
                                               Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        };
        // The subscription covers the settings that the faces report as read for the image, and it
        // is tied to the preview widget.
        in.model.onChanges(appearance::StartButtonFaces::reads(), preview, show);
        show();
    } else {
        // Without an image source there is nothing to show, so the preview cannot be clicked. The
        // text button beside it still opens the editor.
        preview->setEnabled(false);
    }
    row->addWidget(preview, 0, Qt::AlignVCenter);
    auto* tap = new appearance::DezeTapGlyph(1.0, widget);
    tap->attach(*preview, QPoint(6, -6));

    // The casts give both pointers one type; a braced list of two different pointer types could
    // not be looped over.
    for (QAbstractButton* button :
        { static_cast<QAbstractButton*>(change), static_cast<QAbstractButton*>(preview) })
        QObject::connect(button, &QAbstractButton::clicked, button,
            [&launchList = in.launchList] { editDezeIcon(launchList); });
    return widget;
}

QWidget* startMenuOptionsRow(const AppearanceCardParts& parts, QWidget* parent)
{
    const AppearanceCardInputs& in = parts.inputs;
    auto* widget = new QWidget(parent);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);

    auto* folder = new QPushButton(u"App Folder Behavior"_s, widget);
    folder->setObjectName(u"appFolderBehavior"_s);
    folder->setIcon(symbolIcon(u"folder.badge.gearshape", 12, *folder));
    // The sheet is shown by the callback, so without one the button is disabled. Otherwise a click
    // would set the flag with nothing to act on it.
    folder->setEnabled(static_cast<bool>(in.presentSheets));
    // The flag is set before the callback runs, so that whatever presents the sheets already finds
    // it raised. The callback is copied, while the state is referred to and must outlive the
    // button.
    QObject::connect(folder, &QPushButton::clicked, folder, [&state = in.state, present = in.presentSheets] {
        state.showingAppFolderBehavior = true;
        if (present)
            present();
    });
    row->addWidget(folder);

    auto* lock = shell::boundCheckBox(u"Lock My Applications Container to Taskbar"_s,
        shell::modelBinding(in.model, setting::lockApplicationsContainerToTaskbar), widget);
    lock->setObjectName(u"lockApplicationsContainerToTaskbar"_s);
    lock->setIcon(symbolIcon(u"lock", 12, *lock));
    row->addWidget(lock);
    // This box is bound through a state binding, unlike the lock box before it, which edits a
    // stored setting through a model binding.
    auto* hold = shell::boundCheckBox(
        u"Hold Open"_s, shell::stateBinding(in.model, state::settingsImageHoldOpen), widget);
    hold->setObjectName(u"settingsImageHoldOpen"_s);
    hold->setIcon(symbolIcon(u"pin", 12, *hold));
    row->addWidget(hold);
    row->addStretch(1);
    // The stretch before it moves the image row to the right edge. Its search target is nested, as
    // the caller wraps this whole row in another one.
    row->addWidget(
        new shell::SettingsSearchRow(u"search.startIcon"_s, startButtonImageRow(parts, widget), widget));
    return widget;
}

} // namespace

QWidget* startMenuButtonSection(const AppearanceCardParts& parts, QWidget* parent)
{
    const AppearanceCardInputs& in = parts.inputs;
    auto* section = new QWidget(parent);
    section->setObjectName(u"startMenuButtonSection"_s);
    auto* column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    auto* heading = new QHBoxLayout;
    heading->setSpacing(6);
    heading->addWidget(new appearance::HelpButton(u"Deze Menu & Button"_s, in.requests, section));
    auto* title = new QLabel(u"Deze Menu & Button"_s, section);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    heading->addWidget(title);
    heading->addStretch(1);
    column->addLayout(heading);

    // The icon size is bound directly to the model with a range of 18 to 60.
    column->addWidget(new shell::SettingsSearchRow(u"search.startIconSize"_s,
        sizeRow(u"Applications Container icon size"_s, u"arrow.up.left.and.arrow.down.right",
            u"appContainerIconSize"_s, 18, 60, shell::modelBinding(in.model, setting::appContainerIconSize),
            section),
        section));
    // The image size gets its binding from the card actions, not from the model directly, so
    // writes from this slider pass through them. Replacing it with a plain model binding would
    // bypass that step.
    column->addWidget(sizeRow(u"Applications Container image size"_s, u"photo", u"appContainerImageSize"_s,
        16, 160, parts.actions.appContainerImageSizeBinding(), section));
    column->addWidget(offsetControls(parts, section));
    column->addWidget(
        new shell::SettingsSearchRow(u"search.startLock"_s, startMenuOptionsRow(parts, section), section));
    return section;
}

} // namespace deze::settings
