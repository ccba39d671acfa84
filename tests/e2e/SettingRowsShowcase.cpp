// Option cards built from the shared row builders on the real X display, over the real
// Control+Escape hot keys: "box X,Y" once the Control+Escape check box is shown (its centre on
// screen), then "keys on" or "keys off" whenever the box changes the setting. Cards in the
// default palette (one collapsed, one open), in a card colour and with glass sit side by side.
// Settings live in memory: the user's files stay untouched.
#include "app/ControlEscapeKeys.h"
#include "appearance/IconCaches.h"
#include "appearance/OwnApplicationIcon.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "settings/MagnificationPreview.h"
#include "settings/views/BatteryThresholdEditor.h"
#include "settings/views/BehaviorRows.h"
#include "settings/views/CardFrame.h"
#include "settings/views/MagnificationPreviewView.h"
#include "settings/views/SettingRows.h"
#include "shell/views/ContentModals.h"
#include "shell/views/SettingsPaletteScope.h"
#include "shell/views/WidgetAlerts.h"
#include "support/QuietRequests.h"
#include "tracking/Tracking.h"
#include "tracking/icons/AppIcons.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QTextStream>
#include <QTimer>
#include <QVBoxLayout>

using namespace deze;
using namespace deze::settings;
using namespace Qt::Literals::StringLiterals;

namespace {

// A column of cards under one palette, as a Settings window's tab frame would carry it.
QWidget* paletteColumn(const shell::SettingsPalette& palette, QWidget* parent)
{
    // The frame belongs to `parent` and comes back with an empty column layout; callers add their
    // cards through `layout()`.
    auto* frame = new QWidget(parent);
    shell::carrySettingsPalette(*frame, palette);
    // A child widget does not paint its own background by default. Without this the page colour
    // set below would not be filled in.
    frame->setAutoFillBackground(true);
    QPalette page = frame->palette();
    // The page colour is the same whatever palette is passed, so differences between the columns
    // come from the palette they carry.
    page.setColor(QPalette::Window, QColor(0x2A, 0x2C, 0x31));
    frame->setPalette(page);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(12);
    // Cards gather at the top and spare height stays below them, where it would otherwise be
    // shared out between them.
    column->setAlignment(Qt::AlignTop);
    return frame;
}

// A row's horizontal stack, flush with the card's body.
QHBoxLayout& flatRow(QWidget* row)
{
    // Giving the layout its widget installs it there and hands over ownership, so the returned
    // reference is good for as long as `row` lives. The row must not have a layout yet.
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return *layout;
}

} // namespace

// Sets up the services the rows need, registers the hot keys, builds three palette columns and
// then reports over standard output. A click on the check box changes the model, and the model's
// change callback prints the new state, so the line comes from the setting and not from the click.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Closing the window does not end the program, and nothing below calls `quit`; whoever started
    // the process has to end it.
    QApplication::setQuitOnLastWindowClosed(false);

    native::NativePlatform native;
    sim::MemoryDefaults memory;
    platform::Platform platform = native.platform().withDefaults(memory);
    AppModel model(platform);
    // Set before the preview and its view are built, so they start out under this mode.
    model.set(setting::taskbarMagnificationMode, u"Swell"_s);

    shell::ContentModals modals(platform.scheduler, &platform.panelWindows);
    shell::WidgetAlerts alerts(platform.scheduler, modals, {}, &platform.panelWindows);
    test::QuietRequests requests;
    // Runtime issues reported by the tracking are dropped; the rows do not show them.
    tracking::Tracking tracking(model, platform, alerts, requests, [](const tracking::RuntimeIssue&) {});
    // The keys register; what they do is not shown here.
    struct NoPanels final : app::ControlEscapeKeys::Panels {
        void revealTaskbar() override { }
        bool dismissVisibleSwitcher() override { return false; }
    } panels;
    app::ControlEscapeKeys keys(model, platform, alerts, panels);
    // Registered before the window is shown, so the key is already held when the "box" line
    // invites the first click.
    keys.registerGlobalHotKeys();
    appearance::TabSystemColorPicker picker;
    appearance::OwnApplicationIcon ownIcon(
        tracking.appIcons(), tracking.iconCaches().cacheFiles(), platform.screens);
    launchers::QuicklyLaunchItems quicklyLaunch(model, platform, tracking);
    MagnificationPreview preview({ platform.workspace, tracking.appIcons(), ownIcon, quicklyLaunch });

    // Each flag is bound twice, to its card's header and to its content, so that both follow one
    // state. The behavior card has to start open: the check box inside it must be on the screen to
    // be clicked.
    bool taskbarOptionsExpanded = false;
    bool behaviorExpanded = true;
    bool batteryExpanded = true;
    bool glassExpanded = true;

    // Declared after the model, the services and the flags, so the window and the widgets in it
    // are destroyed before the things they refer to.
    QWidget window;
    window.setWindowTitle(u"Deze Settings Rows"_s);
    auto* rows = new QVBoxLayout(&window);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // The plain and the coloured column share the upper part; the glass column goes beneath them
    // across the full width. The stretches of 3 and 2 split a height of 640 into about 384 and
    // 256, as far as the cards' own sizes allow.
    auto* columns = new QHBoxLayout;
    columns->setSpacing(0);
    rows->addLayout(columns, 3);

    // An empty palette stands for the defaults.
    QWidget* plain = paletteColumn({}, &window);
    auto* collapsed = new CardFrame({}, plain);
    sectionCardHeader(
        *collapsed, shell::viewStateBinding(taskbarOptionsExpanded), u"Taskbar Options"_s, requests);
    sectionCardContent(
        *collapsed, shell::viewStateBinding(taskbarOptionsExpanded), [](QVBoxLayout& column, QWidget& body) {
            column.addWidget(new QLabel(u"Rows of the taskbar options"_s, &body));
        });
    plain->layout()->addWidget(collapsed);
    auto* behavior = new CardFrame({}, plain);
    behavior->setObjectName(u"behaviorCard"_s);
    sectionCardHeader(
        *behavior, shell::viewStateBinding(behaviorExpanded), u"Behavior & Animation"_s, requests);
    sectionCardContent(
        *behavior, shell::viewStateBinding(behaviorExpanded), [&](QVBoxLayout& column, QWidget& body) {
            // The row builders fill a layout they are given, so each row first gets a widget of
            // its own inside the card's body and a flat layout on it.
            auto* escapeRow = new QWidget(&body);
            controlEscapeActionsRow(flatRow(escapeRow), model);
            column.addWidget(escapeRow);
            auto* delayRow = new QWidget(&body);
            normalAutoHideDelayRow(flatRow(delayRow), model);
            column.addWidget(delayRow);
            auto* magnification = new QWidget(&body);
            auto* magnificationRow = new QHBoxLayout(magnification);
            magnificationRow->setContentsMargins(0, 0, 0, 0);
            magnificationRow->addWidget(new QLabel(u"Magnification"_s, magnification));
            magnificationRow->addWidget(new MagnificationPreviewView(model, preview, magnification));
            // The stretch takes up the spare width and keeps the label and the preview together on
            // the left.
            magnificationRow->addStretch(1);
            column.addWidget(magnification);
        });
    plain->layout()->addWidget(behavior);
    // The same stretch as the coloured column gets below, so the two aim for equal widths.
    columns->addWidget(plain, 3);

    shell::SettingsPalette coloured;
    // The container colour is the one value that differs from the default palette, which makes
    // this column the test of a card colour alone.
    coloured.containers = QColor(0x2E, 0x4A, 0x62);
    QWidget* colouredColumn = paletteColumn(coloured, &window);
    auto* battery = new CardFrame({}, colouredColumn);
    sectionCardHeader(
        *battery, shell::viewStateBinding(batteryExpanded), u"Notifications & Badges"_s, requests);
    sectionCardContent(
        *battery, shell::viewStateBinding(batteryExpanded), [&](QVBoxLayout& column, QWidget& body) {
            column.addWidget(new BatteryThresholdEditor(model, picker, &body));
        });
    colouredColumn->layout()->addWidget(battery);
    columns->addWidget(colouredColumn, 3);

    shell::SettingsPalette glass;
    // Here the container colour stays at its default; glass and its layer opacity are what change.
    glass.glass = true;
    glass.layerOpacity = 0.5;
    QWidget* glassColumn = paletteColumn(glass, &window);
    auto* glassCard = new CardFrame({}, glassColumn);
    sectionCardHeader(
        *glassCard, shell::viewStateBinding(glassExpanded), u"Transparency, Icons & Colors"_s, requests);
    sectionCardContent(
        *glassCard, shell::viewStateBinding(glassExpanded), [&](QVBoxLayout& column, QWidget& body) {
            auto* opacity = new QWidget(&body);
            QHBoxLayout& opacityRow = flatRow(opacity);
            // The card speaks of transparency while the setting holds opacity, hence the inverted
            // binding.
            percentSliderRow(
                opacityRow, u"Taskbar"_s, shell::invertedFractionBinding(model, setting::barOpacity));
            opacityRow.addStretch(1);
            column.addWidget(opacity);
            auto* toggles = new QWidget(&body);
            QHBoxLayout& togglesRow = flatRow(toggles);
            // `flatRow` clears the margins but leaves the spacing to the style, so the gap between
            // the toggles is set here.
            togglesRow.setSpacing(18);
            // Each toggle is a label with a binding to its own model setting, so the two switch
            // independently.
            checkboxToggleGroup(togglesRow,
                { { u"Glass"_s, shell::modelBinding(model, setting::glassEffectEnabled) },
                    { u"Blue strips"_s, shell::modelBinding(model, setting::blueStripsEnabled) } });
            column.addWidget(toggles);
        });
    glassColumn->layout()->addWidget(glassCard);
    // Added to `rows` and not to `columns`, which is what puts this column below the other two.
    rows->addWidget(glassColumn, 2);

    window.resize(1270, 640);
    window.show();

    QTextStream out(stdout);
    // The value is read from the model when the callback runs, so the line gives the state after
    // the change.
    model.onChange(setting::controlEscapeHotKeysEnabled, &window, [&] {
        out << (model.controlEscapeHotKeysEnabled() ? "keys on" : "keys off") << '\n';
        // Flushed line by line, since a reader on a pipe would otherwise not see the text until
        // the buffer filled.
        out.flush();
    });
    // The delay lets the window be laid out and placed, since before that the box has no settled
    // position on the screen. With the window as context, the timer does nothing once the window
    // is gone.
    QTimer::singleShot(500, &window, [&] {
        // The search goes through all nested children by object name, so it depends on the box in
        // the Control+Escape row carrying exactly this name.
        auto* box = window.findChild<QCheckBox*>(u"controlEscapeHotKeysEnabled"_s);
        // The point is 10 pixels in from the left edge and halfway down, not the middle of the
        // width: a check box can be wider than its mark and label, and a click on the blank part
        // does not toggle it. A box 24 high at (40, 130) on the screen gives "box 50,142".
        const QPoint centre = box->mapToGlobal(QPoint(10, box->height() / 2));
        out << "box " << centre.x() << ',' << centre.y() << '\n';
        out.flush();
    });
    return QApplication::exec();
}
