/*
 * Drives the workspace group's taskbar button and the list it opens: tint, context menu, slot
 * reuse, file hovering, and the list's placement, turning and closing. The buttons, rows and lists
 * of a test share the fixture's model, popup controller, colour picker and command recorder. The
 * recorder turns commands into text lines, so a test can compare whole sequences, and it writes
 * the temporary colour back into the model, where the next tint reads it. Work that waits for time
 * needs the simulated time advanced and then the clock's due work run; widgets deleted later need
 * their posted events sent.
 */
#include "RecordingTaskCommands.h"
#include "ShownMenuText.h"
#include "TaskbarFixture.h"
#include "appearance/ColorValues.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "platform/sim/SimScreens.h"
#include "support/CountedRequests.h"
#include "taskbar/TaskCommands.h"
#include "taskbar/effects/RevealPulse.h"
#include "taskbar/effects/TaskbarRoutines.h"
#include "taskbar/magnification/views/TaskbarSwellCoordinator.h"
#include "taskbar/taskrow/views/TaskRow.h"
#include "taskbar/taskrow/views/WorkspaceGroupTaskButton.h"
#include "taskbar/taskrow/views/WorkspacePopupPanel.h"
#include "taskbar/view/views/BarRowView.h"
#include "taskbar/view/views/TaskRowAreaView.h"
#include "taskbar/view/views/TaskbarRowsContext.h"
#include "taskbar/view/views/TaskbarView.h"
#include "taskbar/view/views/WindowTaskButtons.h"

#include <QApplication>
#include <QColorDialog>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// Records the calls; the temporary colour goes into the model as tracking would put it, and a
// switch or the overview notes whether the list was still open.
class RecordingActions final : public test::RecordingTaskCommands {
public:
    // Neither pointer is owned. The fixture sets both in SetUp before a command can arrive, and
    // the overrides below follow them without a null check.
    AppModel* model = nullptr;
    const WorkspacePopupPanelController* popup = nullptr;

    RecordingActions()
    {
        icon = QImage(22, 22, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::white);
    }
    void setTabColor(const QString& id, const std::optional<QString>& name) override
    {
        RecordingTaskCommands::setTabColor(id, name);
        // No name removes the entry, so the stored default shows again. That differs from storing
        // the name Default, which counts as a temporary colour that is present but gives no tint.
        model->modify(state::liveTabColors, [&](StringMap& map) {
            if (name)
                map[id] = *name;
            else
                map.remove(id);
        });
    }
    using RecordingTaskCommands::run;
    // The using declaration above keeps the base's other run overloads visible, which the
    // overrides here would hide. A switch is written down here and not passed on, so it gives one
    // line, such as "switch 3 open" when the list was still up at the moment of the call.
    void run(taskbar::WorkspaceCommand command, const ManagedWorkspaceTask& ws) override
    {
        if (command == taskbar::WorkspaceCommand::SwitchTo)
            calls << u"switch %1 %2"_s.arg(ws.id, popup->panel() ? u"open"_s : u"closed"_s);
        else
            RecordingTaskCommands::run(command, ws);
    }
    void run(taskbar::TaskbarCommand command) override
    {
        // The panel is looked up when the command arrives, which is how a test tells closing
        // before the overview from closing after it.
        if (command == taskbar::TaskbarCommand::OpenMissionControl)
            calls << u"mission control %1"_s.arg(popup->panel() ? u"open"_s : u"closed"_s);
        else
            RecordingTaskCommands::run(command);
    }
};

// The id doubles as the number of the space: "7" gives spaceID 7 and the name "Space 7". Text that
// is not a number would give spaceID 0.
ManagedWorkspaceTask workspace(const QString& id, bool desktop = false, bool current = false)
{
    ManagedWorkspaceTask ws;
    ws.id = id;
    ws.spaceID = id.toULongLong();
    ws.name = u"Space "_s + id;
    ws.isDesktopSpace = desktop;
    ws.isCurrent = current;
    return ws;
}

// The first workspace is the desktop and the second the current one, so a list of one has no
// current workspace and a count of 0 gives an empty list.
QList<ManagedWorkspaceTask> workspaces(int n)
{
    QList<ManagedWorkspaceTask> out;
    for (int i = 1; i <= n; ++i)
        out << workspace(QString::number(i), i == 1, i == 2);
    return out;
}

QString plain(const QAction* a)
{
    return test::shownText(a);
}

// Separators are kept, and the expected lists show them as a dash. A checked entry carries its
// mark in its text, so looking it up by title needs the mark too.
QStringList titles(const QMenu& menu)
{
    QStringList out;
    for (QAction* a : menu.actions())
        out << plain(a);
    return out;
}

// Separators are left out here, so positions do not match those in titles. An entry without the
// property adds an empty string, which makes a missing symbol show up in a comparison.
QStringList symbols(const QMenu& menu)
{
    QStringList out;
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            out << a->property("symbol").toString();
    return out;
}

// Gives the first entry whose shown text matches exactly, else null. Callers that trigger the
// result directly depend on the title being in the menu.
QAction* action(const QMenu& menu, const QString& title)
{
    for (QAction* a : menu.actions())
        if (plain(a) == title)
            return a;
    return nullptr;
}

// Null means either that no entry has the title or that the entry opens no submenu.
QMenu* sub(const QMenu& menu, const QString& title)
{
    QAction* a = action(menu, title);
    return a ? a->menu() : nullptr;
}

class WorkspaceGroupTest : public test::TaskbarFixture {
protected:
    test::CountedRequests requests;
    void SetUp() override
    {
        actions.model = &model();
        actions.popup = &workspacePopup;
        model().set(setting::taskbarLocation, u"bottomL"_s);
    }
    void TearDown() override
    {
        // Closing comes before the flush: the closed list is deleted through a posted event, which
        // has to be sent by hand because no event loop runs between the tests.
        popup().closePanel();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    WorkspacePopupPanelController& popup() { return workspacePopup; }
    // The shown list; a test without one fails.
    WorkspaceKeyPanel& shownPanel()
    {
        WorkspaceKeyPanel* panel = popup().panel();
        // GoogleTest's fatal assertions need a function that returns void, so a helper that
        // returns a reference reports the missing list by throwing, which the framework turns into
        // a failure of the test.
        if (!panel)
            throw std::logic_error("no workspace list is shown");
        return *panel;
    }
    WorkspacePopupPanelContent& shownContent()
    {
        // The cast is unchecked and relies on the controller having filled the panel with this
        // content type. The reference belongs to the list shown now, so fetch it again after
        // another list replaces it.
        return *static_cast<WorkspacePopupPanelContent*>(shownPanel().content());
    }

    WorkspaceGroupTaskButton::Services services()
    {
        // The pulse is read at each call, so a test that wants one must create listPulse before it
        // makes its button; otherwise the button gets null. No magnification coordinator is given
        // either, and the magnification test sets swell in its own copy.
        return { model(), platform(), actions, workspacePopup, colorPicker, nullptr, nullptr,
            listPulse.get() };
    }
    WorkspacePopupServices popupServices() { return { model(), platform(), actions, colorPicker }; }

    // A taskbar window at `origin` holding the button 40 across and 6 down.
    std::unique_ptr<WorkspaceGroupTaskButton> hostedButton(QWidget& host, QPoint origin, int count = 3)
    {
        host.setGeometry(QRect(origin, QSize(800, 40)));
        WorkspaceGroupTaskButton::Config config;
        config.workspaces = workspaces(count);
        // The button has both an owner and a parent widget. It must be destroyed before the host,
        // which would otherwise delete it too; callers get this order by declaring the host first.
        auto button = std::make_unique<WorkspaceGroupTaskButton>(services(), config, &host);
        button->move(40, 6);
        host.show();
        return button;
    }

    // The services handed out above refer to these members. A test's own widgets are gone before
    // the members are destroyed, and the members go before the base fixture that provides the
    // model and the clock.
    appearance::TabSystemColorPicker colorPicker;
    WorkspacePopupPanelController workspacePopup;
    RecordingActions actions;
    // The taskbar's reveal pulse, when a test hands the button one.
    std::unique_ptr<RevealPulse> listPulse;
};

// --- the button ---

TEST_F(WorkspaceGroupTest, TabColourFollowsTheTemporaryColourElseTheStoredDefault)
{
    struct Case {
        const char* stored;
        const char* live; // null: no temporary colour
        std::optional<QColor> color;
        double opacity;
    };
    // A temporary entry wins whenever it is present, even if it gives no colour, and brings the
    // tab opacity with it; without one the opacity is 0.5. With "Custom:#2061F7" stored and
    // "Custom:#102030" live, the tint is (16, 32, 48) at 0.8.
    const Case cases[] = {
        { "Custom:#2061F7", nullptr, QColor(0x20, 0x61, 0xF7), 0.5 },
        { "Custom:#2061F7", "Red", color(appearance::LiveTabColor::red), 0.8 },
        { "Custom:#2061F7", "Custom:#102030", QColor(0x10, 0x20, 0x30), 0.8 },
        { "Orange", nullptr, color(appearance::LiveTabColor::orange), 0.5 },
        { "Default", nullptr, std::nullopt, 0.5 },
        { "Custom:#2061F7", "Default", std::nullopt, 0.8 },
        // Unreadable stored defaults give no colour: the plain highlight shows.
        { "Teal", nullptr, std::nullopt, 0.5 },
        { "Custom:#12345", nullptr, std::nullopt, 0.5 },
        { "", nullptr, std::nullopt, 0.5 },
    };
    // The value differs from the 0.5 expected without a temporary colour, so taking the wrong
    // opacity would show.
    model().set(setting::tabColorOpacity, 0.8);
    for (const Case& c : cases) {
        model().set(setting::workspaceGroupDefaultColor, QString::fromLatin1(c.stored));
        StringMap live;
        if (c.live)
            live[u"workspace-group"_s] = QString::fromLatin1(c.live);
        // The map is set even when it is empty, which clears the temporary colour left by the case
        // before.
        model().set(state::liveTabColors, live);
        const WorkspaceGroupTint tint = workspaceGroupTint(model());
        EXPECT_EQ(tint.color, c.color) << c.stored << " / " << (c.live ? c.live : "none");
        EXPECT_DOUBLE_EQ(tint.opacity, c.opacity) << c.stored << " / " << (c.live ? c.live : "none");
    }
}

TEST_F(WorkspaceGroupTest, KeepsItsFrameWhateverTheRowsWidth)
{
    RevealPulse pulse(model(), sim.clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker, nullptr });
    const TaskbarEntry entry { u"workspace-group"_s, WorkspaceGroup { workspaces(2) }, std::nullopt };
    for (const double width : { 0.0, 20.0, 48.0, 120.0, 400.0 }) {
        TaskSlotInputs inputs;
        inputs.width = width;
        // No earlier slot is passed, so each width gets a new one, and the caller owns it. Even
        // widths of 0 and 400 must leave the button at 48 by 28.
        std::unique_ptr<QWidget> slot(row.taskEntryView(0, entry, inputs, nullptr));
        ASSERT_TRUE(slot);
        auto* button = slot->findChild<WorkspaceGroupTaskButton*>();
        ASSERT_TRUE(button);
        slot->adjustSize();
        EXPECT_EQ(button->size(), QSize(48, 28)) << width;
        EXPECT_EQ(button->config().workspaces, workspaces(2));
    }
}

// A new plan keeps the slot made for the same workspaces in the same place; a kept button draws
// again when its icon changed. Other workspaces or another width make a new slot.
TEST_F(WorkspaceGroupTest, ANewPlanKeepsTheSlotMadeForTheSameWorkspacesAndPlace)
{
    RevealPulse pulse(model(), sim.clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker, nullptr });
    const TaskbarEntry entry { u"workspace-group"_s, WorkspaceGroup { workspaces(2) }, std::nullopt };
    TaskSlotInputs inputs;
    inputs.width = 48;
    std::unique_ptr<QWidget> slot(row.taskEntryView(0, entry, inputs, nullptr));
    ASSERT_TRUE(slot);
    slot->show();
    auto* button = slot->findChild<WorkspaceGroupTaskButton*>();
    ASSERT_TRUE(button);
    struct PaintCount final : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a paint and 0 for other events. Returning false lets each
            // event go on to the button, so counting does not change what it draws.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } count;
    button->installEventFilter(&count);
    // A few turns let the paints caused by showing the slot settle, so that the count taken
    // afterwards is a steady baseline for the comparisons below.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    ASSERT_GT(count.paints, 0);
    const int painted = count.paints;

    // A kept slot comes back as the same pointer, which the unique_ptr above already owns, so the
    // result is compared and not wrapped again. When the row makes a new slot instead, as further
    // down, the caller owns both.
    EXPECT_EQ(row.taskEntryView(0, entry, inputs, nullptr, slot.get()), slot.get());
    QCoreApplication::processEvents();
    EXPECT_EQ(count.paints, painted) << "nothing it shows changed";
    // The entry, width and place are unchanged and just the pixels differ, so a repaint can come
    // from nothing but the icon.
    actions.icon.fill(Qt::red);
    EXPECT_EQ(row.taskEntryView(0, entry, inputs, nullptr, slot.get()), slot.get());
    QCoreApplication::processEvents();
    EXPECT_GT(count.paints, painted) << "its icon changed";

    const TaskbarEntry three { u"workspace-group"_s, WorkspaceGroup { workspaces(3) }, std::nullopt };
    std::unique_ptr<QWidget> other(row.taskEntryView(0, three, inputs, nullptr, slot.get()));
    ASSERT_NE(other.get(), slot.get());
    EXPECT_EQ(other->findChild<WorkspaceGroupTaskButton*>()->config().workspaces, workspaces(3));
    // Only the width differs from the first call, 60 against 48. That is enough for a new slot,
    // although the button inside keeps its own size at either width.
    inputs.width = 60;
    std::unique_ptr<QWidget> wider(row.taskEntryView(0, entry, inputs, nullptr, slot.get()));
    EXPECT_NE(wider.get(), slot.get());
}

TEST_F(WorkspaceGroupTest, TheBarShowsTheGroupsButtonInItsSlot)
{
    // Two recorders are in use: this one supplies the bar with its window and workspace group,
    // while the button sends its commands to the fixture's. That is why the reapply call is looked
    // for in actions at the end.
    test::RecordingTaskCommands source;
    source.addWindows(1);
    source.workspaceGroup = { TaskbarEntry { u"workspace-group"_s, WorkspaceGroup { workspaces(2) } } };
    taskbar::WindowTaskButtons buttons(model(), platform(), actions, requests, colorPicker);
    taskbar::TaskbarView::RowServices services;
    services.commands = &source;
    services.taskEntries = &buttons;
    taskbar::TaskbarView view(model(), platform(), requests, {}, services);
    view.resize(1440, 39);
    view.show();
    advance(0.1);
    sim.clock.runDue();
    ASSERT_NE(view.barRow(), nullptr);
    const auto found = view.barRow()->taskArea()->findChildren<WorkspaceGroupTaskButton*>();
    ASSERT_EQ(found.size(), 1);
    EXPECT_EQ(found.first()->config().workspaces, workspaces(2));

    // "Refresh All Lists" reaches the bar's own layout capture.
    const int generation = view.taskbarLayoutCaptureGeneration;
    QMenu menu;
    found.first()->fillContextMenu(menu);
    action(menu, u"Refresh All Lists"_s)->trigger();
    EXPECT_EQ(view.taskbarLayoutCaptureGeneration, generation + 1);
    EXPECT_EQ(actions.calls, QStringList { u"reapply"_s });
}

// The symbol is drawn at 512 pixels; the button keeps only what it draws at its size, and takes
// the whole picture again for a larger size.
TEST_F(WorkspaceGroupTest, TheButtonHoldsOnlyTheSizeItDrawsOfItsSymbol)
{
    actions.icon = QImage(512, 512, QImage::Format_RGBA8888_Premultiplied);
    // The colour changes from pixel to pixel, so scaling from a different source is likely to
    // show. At x 3 and y 5 it is red 3, green 5, blue 6 with alpha 136, before premultiplying;
    // alpha stays between 128 and 255.
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x)
            actions.icon.setPixel(
                x, y, qPremultiply(qRgba(x % 256, y % 256, (x ^ y) % 256, 128 + (x + y) % 128)));
    WorkspaceGroupTaskButton button(services(), {});
    const QImage first = button.grab().toImage();
    // QImage copies share their pixels until one is changed, so a copy held by the button would
    // make this false.
    EXPECT_TRUE(actions.icon.isDetached()) << "the button keeps no share of the whole picture";
    model().set(setting::workspaceIconSize, 40.0);
    const QImage larger = button.grab().toImage();
    EXPECT_NE(larger, first);
    // Going back to 22 must give exactly the first picture. Scaling the copy made for 40 down
    // again could give other pixels than scaling the 512 picture directly, so equality shows that
    // the whole picture was used.
    model().set(setting::workspaceIconSize, 22.0);
    EXPECT_EQ(button.grab().toImage(), first);
    EXPECT_TRUE(actions.icon.isDetached());
}

TEST_F(WorkspaceGroupTest, IconTakesPartInMagnificationUnlessTheMethodIsNone)
{
    TaskbarSwellCoordinator swell(model(), platform());
    swell.setMagnificationEnabled(true);
    for (const char* mode : { "Swell", "Zoom", "None" }) {
        model().set(setting::taskbarMagnificationMode, QString::fromLatin1(mode));
        auto s = services();
        s.swell = &swell;
        QWidget bar;
        bar.setGeometry(0, 860, 800, 40);
        WorkspaceGroupTaskButton button(s, {}, &bar);
        // With the bar at y 860, the button covers 100 to 148 across and 866 to 894 down on
        // screen. The pointer used below, (124, 880), is its centre.
        button.move(100, 6);
        bar.show();
        sim.clock.runDue();
        EXPECT_EQ(button.isMagnified(), QString::fromLatin1(mode) != u"None"_s) << mode;
        if (QString::fromLatin1(mode) == u"Swell"_s) {
            // The swelling copy stands in for the icon.
            sim.desktop.pointer = QPointF(124, 880);
            swell.scheduleUpdate();
            advance(0.05);
            sim.clock.runDue();
            EXPECT_TRUE(button.isCoveredByMagnification()) << mode;
        }
    }
}

TEST_F(WorkspaceGroupTest, MenuHoldsItsEntriesInOrder)
{
    model().set(setting::workspaceTaskbarBehavior, u"separate"_s);
    WorkspaceGroupTaskButton button(services(), {});
    QMenu menu;
    button.fillContextMenu(menu);
    EXPECT_EQ(titles(menu),
        (QStringList { u"Open WS List"_s, u"—"_s, u"Refresh All Lists"_s, u"WS Taskbar Behavior"_s, u"—"_s,
            u"Select Temporary Color"_s, u"Set Default Workspaces Color"_s, u"Remove/Hide WS Icon & List"_s,
            u"—"_s, u"Desktop View"_s }));
    // Ten titles with three separators leave seven symbols.
    EXPECT_EQ(symbols(menu),
        (QStringList { u"list.bullet.rectangle"_s, u"arrow.clockwise"_s, u"rectangle.split.2x1"_s,
            u"paintbrush"_s, u"paintbrush.fill"_s, u"eye.slash"_s, u"desktopcomputer"_s }));

    struct Submenu {
        QString title;
        QStringList entries;
    };
    const Submenu submenus[] = {
        { u"WS Taskbar Behavior"_s, { u"Always Show Desktop Tasks"_s, u"✓ Always Separate Workspaces"_s } },
        { u"Select Temporary Color"_s,
            { u"Default"_s, u"—"_s, u"Red"_s, u"Orange"_s, u"Yellow"_s, u"Green"_s, u"Blue"_s, u"Purple"_s,
                u"Gray"_s, u"—"_s, u"Color Picker…"_s } },
        { u"Set Default Workspaces Color"_s,
            { u"Default"_s, u"—"_s, u"Red"_s, u"Orange"_s, u"Yellow"_s, u"Green"_s, u"Blue"_s, u"Purple"_s,
                u"Gray"_s, u"—"_s, u"Color Picker…"_s } },
    };
    for (const Submenu& s : submenus) {
        QMenu* m = sub(menu, s.title);
        ASSERT_TRUE(m) << s.title.toStdString();
        EXPECT_EQ(titles(*m), s.entries) << s.title.toStdString();
    }
    // Both colour submenus hold the same titles, so the symbol of the first entry is what tells
    // them apart here.
    EXPECT_EQ(symbols(*sub(menu, u"Set Default Workspaces Color"_s)).first(), u"arrow.counterclockwise"_s);
    EXPECT_EQ(symbols(*sub(menu, u"Select Temporary Color"_s)).first(), u"drop"_s);
}

TEST_F(WorkspaceGroupTest, BehaviourChoiceStoresSavesAndPlacesEvenWhenUnchanged)
{
    WorkspaceGroupTaskButton button(services(), {});
    // The second title has the check mark because the first pass made that choice current. The
    // menu is built anew each time, so the second pass finds the marked entry and picks a value
    // that is already set; it must still place the tasks.
    for (const QString& title : { u"Always Separate Workspaces"_s, u"✓ Always Separate Workspaces"_s }) {
        QMenu menu;
        button.fillContextMenu(menu);
        QAction* entry = action(*sub(menu, u"WS Taskbar Behavior"_s), title);
        ASSERT_TRUE(entry) << title.toStdString();
        entry->trigger();
    }
    EXPECT_EQ(model().workspaceTaskbarBehavior(), u"separate"_s);
    EXPECT_EQ(defaults().stringValue(u"workspaceTaskbarBehavior"_s), u"separate"_s) << "saved";
    EXPECT_EQ(actions.calls, (QStringList { u"place"_s, u"place"_s }));
}

TEST_F(WorkspaceGroupTest, ColourChoicesReachTheTemporaryColourAndTheStoredDefault)
{
    model().set(setting::tabColorOpacity, 0.8);
    WorkspaceGroupTaskButton button(services(), {});
    // Each choice builds a new menu, as a user opening it again would see it. A failed assertion
    // inside the lambda leaves just the lambda, and the test goes on with the checks after it.
    auto choose = [&](const QString& submenu, const QString& title) {
        QMenu menu;
        button.fillContextMenu(menu);
        QAction* entry = action(*sub(menu, submenu), title);
        ASSERT_TRUE(entry) << title.toStdString();
        entry->trigger();
    };

    choose(u"Select Temporary Color"_s, u"Red"_s);
    EXPECT_EQ(button.tint().color, color(appearance::LiveTabColor::red));
    EXPECT_DOUBLE_EQ(button.tint().opacity, 0.8);
    choose(u"Select Temporary Color"_s, u"Default"_s);
    EXPECT_EQ(button.tint().color, QColor(0x20, 0x61, 0xF7)) << "the stored default shows again";
    EXPECT_DOUBLE_EQ(button.tint().opacity, 0.5);

    // Every default choice also drops the temporary colour, so it shows at once.
    choose(u"Select Temporary Color"_s, u"Green"_s);
    choose(u"Set Default Workspaces Color"_s, u"Purple"_s);
    EXPECT_EQ(model().workspaceGroupDefaultColor(), u"Purple"_s);
    EXPECT_EQ(button.tint().color, color(appearance::LiveTabColor::purple));
    choose(u"Set Default Workspaces Color"_s, u"Default"_s);
    // The entry stores a real colour and not the name Default, which as a stored value would give
    // no tint at all.
    EXPECT_EQ(model().workspaceGroupDefaultColor(), u"Custom:#2061F7"_s) << "never an empty value";
    EXPECT_EQ(defaults().stringValue(u"workspaceGroupDefaultColor"_s), u"Custom:#2061F7"_s);

    // The pickers: the temporary one starts at the temporary colour (else the stored default),
    // the default one at the stored default; picks reach the same setters.
    QWidget owner;
    WorkspaceGroupTaskButton owned(services(), {}, &owner);
    // Returns the colour the dialog opened with, read before the new one is set, or nothing when
    // no dialog came up. Setting the dialog's current colour then acts as the user's pick.
    auto pick = [&](const QString& submenu, const QColor& colour) -> std::optional<QColor> {
        QMenu menu;
        owned.fillContextMenu(menu);
        action(*sub(menu, submenu), u"Color Picker…"_s)->trigger();
        QCoreApplication::processEvents(); // the picker's panel comes up on the next turn
        QColorDialog* dialog = colorPicker.panel();
        if (!dialog)
            return std::nullopt;
        const QColor start = dialog->currentColor();
        dialog->setCurrentColor(colour);
        return start;
    };
    model().set(setting::workspaceGroupDefaultColor, u"Custom:#2061F7"_s);
    EXPECT_EQ(pick(u"Select Temporary Color"_s, QColor(0x11, 0x22, 0x33)), QColor(0x20, 0x61, 0xF7));
    EXPECT_EQ(model().liveTabColors().value(u"workspace-group"_s), u"Custom:#112233"_s);
    // The new colour is one step away from the last pick, so the dialog still sees a change, while
    // its starting colour must be the temporary one picked just before.
    EXPECT_EQ(pick(u"Select Temporary Color"_s, QColor(0x11, 0x22, 0x34)), QColor(0x11, 0x22, 0x33));
    // The temporary colour is still #112234 here, yet this picker starts at the stored default.
    // The pick then drops the temporary entry.
    EXPECT_EQ(pick(u"Set Default Workspaces Color"_s, QColor(0x44, 0x55, 0x66)), QColor(0x20, 0x61, 0xF7));
    EXPECT_EQ(model().workspaceGroupDefaultColor(), u"Custom:#445566"_s);
    EXPECT_FALSE(model().liveTabColors().contains(u"workspace-group"_s));
    // The menu choices gave the first five calls. The picks add more after them, which are cut off
    // because the checks on the model above cover them. There must be at least five calls for this
    // erase to be valid.
    actions.calls.erase(actions.calls.begin() + 5, actions.calls.end());

    EXPECT_EQ(actions.calls,
        (QStringList { u"colour workspace-group Red"_s, u"colour workspace-group none"_s,
            u"colour workspace-group Green"_s, u"colour workspace-group none"_s,
            u"colour workspace-group none"_s }));
}

TEST_F(WorkspaceGroupTest, DesktopViewSwitchesToTheFirstDesktopWorkspaceIfAny)
{
    struct Case {
        QList<ManagedWorkspaceTask> workspaces;
        QStringList calls;
    };
    // Workspace 8 is chosen over 9 because it is the first one marked as a desktop, and 7 is
    // passed over although it comes first. Without a desktop, or without workspaces, nothing is
    // sent.
    const Case cases[] = {
        { { workspace(u"7"_s), workspace(u"8"_s, true), workspace(u"9"_s, true) }, { u"switch 8 closed"_s } },
        { { workspace(u"7"_s), workspace(u"9"_s) }, {} },
        { {}, {} },
    };
    for (const Case& c : cases) {
        actions.calls.clear();
        WorkspaceGroupTaskButton::Config config;
        config.workspaces = c.workspaces;
        WorkspaceGroupTaskButton button(services(), config);
        QMenu menu;
        button.fillContextMenu(menu);
        action(menu, u"Desktop View"_s)->trigger();
        EXPECT_EQ(actions.calls, c.calls);
    }
    // Without the Settings window it shows disabled; the row's button opens the Settings tab at
    // the workspace list's row.
    WorkspaceGroupTaskButton alone(services(), {});
    QMenu menu;
    alone.fillContextMenu(menu);
    EXPECT_FALSE(action(menu, u"Remove/Hide WS Icon & List"_s)->isEnabled());

    RevealPulse pulse(model(), sim.clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker, nullptr });
    const TaskbarEntry entry { u"workspace-group"_s, WorkspaceGroup { workspaces(2) }, std::nullopt };
    std::unique_ptr<QWidget> slot(row.taskEntryView(0, entry, {}, nullptr));
    QMenu rowMenu;
    slot->findChild<WorkspaceGroupTaskButton*>()->fillContextMenu(rowMenu);
    action(rowMenu, u"Remove/Hide WS Icon & List"_s)->trigger();
    EXPECT_EQ(requests.settingsKeys, QStringList { u"search.workspaceDisplayMenu"_s });
}

TEST_F(WorkspaceGroupTest, RefreshAllListsAsksForALayoutCaptureThenReapplies)
{
    RevealPulse pulse(model(), sim.clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker, nullptr });
    const TaskbarEntry entry { u"workspace-group"_s, WorkspaceGroup { workspaces(2) }, std::nullopt };
    std::unique_ptr<QWidget> slot(row.taskEntryView(0, entry, {}, nullptr));
    auto* button = slot->findChild<WorkspaceGroupTaskButton*>();
    for (int i = 1; i <= 2; ++i) {
        QMenu menu;
        button->fillContextMenu(menu);
        action(menu, u"Refresh All Lists"_s)->trigger();
        EXPECT_TRUE(row.state().taskbarLayoutCapturePending);
        // The pending flag stays set from the first request, so the flag alone could not show the
        // second one; the generation going from 1 to 2 does.
        EXPECT_EQ(row.state().taskbarLayoutCaptureGeneration, i);
    }
    EXPECT_EQ(actions.calls, (QStringList { u"reapply"_s, u"reapply"_s }));
}

TEST_F(WorkspaceGroupTest, HoveringFilesOverTheSlotOpensTheFirstWorkspaceAfterTheDelay)
{
    model().set(setting::dragHoverActivationSeconds, 0.5);
    RevealPulse pulse(model(), sim.clock);
    TaskRow row({ model(), platform(), actions, requests, pulse, workspacePopup, colorPicker, nullptr });
    // An empty group must still accept the files but has no workspace to open when the delay is
    // over.
    for (const bool empty : { false, true }) {
        actions.calls.clear();
        const TaskbarEntry entry { u"workspace-group"_s, WorkspaceGroup { workspaces(empty ? 0 : 2) },
            std::nullopt };
        std::unique_ptr<QWidget> slot(row.taskEntryView(0, entry, {}, nullptr));
        QMimeData files;
        files.setUrls({ QUrl::fromLocalFile(u"/tmp/a.txt"_s) });
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &files, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(slot.get(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        // The delay is 0.5, so nothing may happen at 0.4; the further 0.2 brings the total to 0.6
        // and past it.
        advance(0.4);
        sim.clock.runDue();
        EXPECT_TRUE(actions.calls.isEmpty());
        advance(0.2);
        sim.clock.runDue();
        EXPECT_EQ(actions.calls, empty ? QStringList() : QStringList { u"open workspace 1"_s });

        // Leaving before the delay opens nothing; plain text is not taken at all.
        actions.calls.clear();
        QCoreApplication::sendEvent(slot.get(), &enter);
        QDragLeaveEvent leave;
        QCoreApplication::sendEvent(slot.get(), &leave);
        // One second is twice the delay, so an activation that survived the leave event would have
        // run by now.
        advance(1);
        sim.clock.runDue();
        EXPECT_TRUE(actions.calls.isEmpty());
        QMimeData text;
        text.setText(u"w1"_s);
        QDragEnterEvent textEnter(QPoint(5, 5), Qt::MoveAction, &text, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(slot.get(), &textEnter);
        EXPECT_FALSE(textEnter.isAccepted());
    }
}

// --- the list ---

TEST_F(WorkspaceGroupTest, ClickTogglesTheListAndReopensAtTheButtonsCurrentFrame)
{
    QWidget host;
    auto button = hostedButton(host, { 300, 850 });
    // Gives nothing both when there is no panel and when the panel is hidden, so one comparison
    // covers presence, visibility and place.
    auto shownFrame = [this] {
        const WorkspaceKeyPanel* panel = popup().panel();
        return panel && panel->isVisible() ? std::optional(panel->geometry()) : std::nullopt;
    };
    // The button is 28 high and starts at y 856, so its lower edge is at 884, which is 16 above
    // the bottom of a 900 high screen. The list's top is then 900 - 34 - 156 = 710.
    button->click();
    // Layer (340, 856) is bottom-left (340, 16): the list stands 34 above the screen's bottom.
    EXPECT_EQ(shownFrame(), QRect(340, 900 - 34 - 156, 270, 156));

    button->click();
    EXPECT_FALSE(popup().panel());

    // Moving the window 200 to the right must move the list from 340 to 540, so the button's frame
    // has to be read at the click and not kept from before.
    host.setGeometry(500, 850, 800, 40);
    button->click();
    EXPECT_EQ(shownFrame(), QRect(540, 900 - 34 - 156, 270, 156));
}

// The button hands the taskbar's reveal pulse to the list it opens: the current workspace's
// strip grows with a reveal as the tabs' strips do.
TEST_F(WorkspaceGroupTest, TheListItOpensGrowsTheCurrentStripWithTheTaskbarsReveals)
{
    // This has to come before hostedButton, which copies the pulse pointer into the button's
    // services when it makes the button.
    listPulse = std::make_unique<RevealPulse>(model(), sim.clock);
    QWidget host;
    auto button = hostedButton(host, { 300, 850 });
    button->click();
    WorkspacePopupRow* current = shownContent().rows().at(1);
    ASSERT_TRUE(current->workspace().isCurrent);
    EXPECT_DOUBLE_EQ(current->stripRect().height(), 2);
    reveal();
    advance(0.18);
    EXPECT_DOUBLE_EQ(current->stripRect().height(), 6);
    EXPECT_DOUBLE_EQ(shownContent().rows().at(0)->stripRect().height(), 0) << "no strip on another workspace";
    popup().closePanel();
}

TEST_F(WorkspaceGroupTest, AnchorIsTakenOnScreenInsideAnOffsetPanel)
{
    // Two screens; the taskbar window is offset on the second one.
    static_cast<sim::SimScreens&>(sim.desktop.screens())
        .setScreens({ platform::ScreenInfo {
                          u"A"_s, QRectF(0, 0, 1440, 900), QRectF(0, 25, 1440, 875), 1.0, QSize(1440, 900) },
            platform::ScreenInfo {
                u"B"_s, QRectF(1440, 0, 1280, 800), QRectF(1440, 0, 1280, 800), 1.0, QSize(1280, 800) } });
    struct Case {
        const char* location;
        QPoint host;
        QRect expected;
    };
    // The expected top for the bottom taskbars is 800 - 34 - 156 = 610. Measuring from the first
    // screen, which is 900 high, would give 710.
    const Case cases[] = {
        // Button at layer (1740 + 40, 756), on screen B: 34 above that screen's bottom.
        { "bottomL", { 1740, 750 }, QRect(1780, 800 - 34 - 156, 270, 156) },
        // Right edges aligned: 1780 + 48 − 270.
        { "bottomR", { 1740, 750 }, QRect(1558, 800 - 34 - 156, 270, 156) },
        // A top taskbar: with no system menu bar it counts as hidden, so 64 below the top.
        { "topL", { 1740, 0 }, QRect(1780, 64, 270, 156) },
    };
    for (const Case& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        QWidget host;
        auto button = hostedButton(host, c.host);
        popup().showPanel(button->taskFrame(), popupServices(), workspaces(3));
        EXPECT_EQ(shownPanel().geometry(), c.expected) << c.location;
        popup().closePanel();
    }
}

TEST_F(WorkspaceGroupTest, ListSizeFollowsTheWorkspacesAndTurnsOnSideTaskbars)
{
    struct Case {
        const char* location;
        int count;
        QSize panel;
        int turn;
    };
    // The heights follow 48 + 36 for each workspace, but not below 92: three give 156 and ten give
    // 408, while one would give 84 and so gets 92. The side taskbars have the same sizes with
    // width and height swapped.
    const Case cases[] = {
        { "bottomL", 0, { 270, 92 }, 0 },
        { "topR", 1, { 270, 92 }, 0 },
        { "bottomL", 2, { 270, 120 }, 0 },
        { "bottomL", 3, { 270, 156 }, 0 },
        { "bottomL", 5, { 270, 228 }, 0 },
        { "bottomR", 10, { 270, 408 }, 0 },
        { "leftSide", 1, { 92, 270 }, 90 },
        { "rightSide", 5, { 228, 270 }, -90 },
    };
    for (const Case& c : cases) {
        model().set(setting::taskbarLocation, QString::fromLatin1(c.location));
        // Lists are not closed between the cases, since showing one replaces the one before.
        popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(c.count));
        WorkspaceKeyPanel& panel = shownPanel();
        EXPECT_EQ(panel.size(), c.panel) << c.location << " " << c.count;
        EXPECT_EQ(panel.quarterTurn(), c.turn) << c.location;
        // The content is laid out unturned, one row per workspace.
        EXPECT_EQ(panel.content()->size(), c.turn ? c.panel.transposed() : c.panel) << c.location;
        EXPECT_EQ(shownContent().rows().size(), c.count);
    }
}

TEST_F(WorkspaceGroupTest, TurnedListStillTakesClicksOnItsRows)
{
    for (const char* location : { "leftSide", "rightSide" }) {
        actions.calls.clear();
        model().set(setting::taskbarLocation, QString::fromLatin1(location));
        popup().showPanel(QRectF(0, 300, 48, 28), popupServices(), workspaces(3));
        auto* view = shownPanel().findChild<QGraphicsView*>();
        ASSERT_TRUE(view) << location;
        WorkspacePopupRow* row = shownContent().rows().at(2);
        QGraphicsProxyWidget* proxy = shownContent().graphicsProxyWidget();
        ASSERT_TRUE(proxy);
        // The row's centre goes from the row to the content, through the proxy into the scene, and
        // from there to the viewport. The proxy carries the turn, so this finds where the row
        // really appears on screen.
        const QPointF inContent = row->mapTo(&shownContent(), QPointF(row->rect().center()));
        const QPoint at = view->mapFromScene(proxy->mapToScene(inContent));
        ASSERT_TRUE(view->viewport()->rect().contains(at)) << location;
        const QPointF global = view->viewport()->mapToGlobal(QPointF(at));
        // Both events go to the viewport, where a real click would arrive, so the view itself has
        // to carry them through the turn to the row. The button counts a click only after press
        // and release.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(view->viewport(), &press);
        QMouseEvent release(
            QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, {});
        QCoreApplication::sendEvent(view->viewport(), &release);
        EXPECT_EQ(actions.calls, QStringList { u"switch 3 open"_s }) << location;
        EXPECT_FALSE(popup().panel()) << location;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WorkspaceGroupTest, ListIsAPanelAboveEveryDesktopWithRoundedCorners)
{
    for (const bool compositing : { true, false }) {
        // Set before the list is shown, so that the panel is built under the setting being tested.
        sim.panelWindows.compositing = compositing;
        popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(2));
        WorkspaceKeyPanel& panel = shownPanel();
        QWindow* handle = panel.windowHandle();
        ASSERT_TRUE(handle);
        ASSERT_FALSE(sim.panelWindows.marked.empty());
        EXPECT_EQ(sim.panelWindows.marked.back().window, handle);
        EXPECT_EQ(sim.panelWindows.marked.back().kind, platform::PanelKind::Utility);
        // Checked first because looking up a missing key with the index operator would add an
        // empty placement.
        ASSERT_TRUE(sim.panelWindows.placements.contains(handle));
        EXPECT_TRUE(sim.panelWindows.placements[handle].allDesktops);
        EXPECT_TRUE(sim.panelWindows.placements[handle].above);
        EXPECT_TRUE(panel.windowFlags() & Qt::FramelessWindowHint);
        // Without a compositor the window itself is cut to the rounded shape.
        const QRegion mask = panel.mask();
        EXPECT_EQ(mask.isEmpty(), compositing) << compositing;
        if (!compositing) {
            EXPECT_FALSE(mask.contains(QPoint(0, 0)));
            // The list for two workspaces is 270 by 120, so this is its centre, while the corner
            // point above lies outside the rounded shape.
            EXPECT_TRUE(mask.contains(QPoint(135, 60)));
        }
        popup().closePanel();
    }
}

TEST_F(WorkspaceGroupTest, OpacityFollowsTheGlassSetting)
{
    struct Case {
        bool glass;
        double groupOpacity;
        double alpha;
    };
    // With glass on, the window stays fully opaque whatever the group opacity is; with glass off,
    // it takes that opacity as it is.
    const Case cases[] = { { true, 0.6, 1.0 }, { false, 0.94, 0.94 }, { false, 0.6, 0.6 } };
    for (const Case& c : cases) {
        model().set(setting::glassGroupPopups, c.glass);
        model().set(setting::groupPopupOpacity, c.groupOpacity);
        popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(2));
        // Qt keeps a window's opacity in 255 steps, so 0.94 can come back as 239 / 255, about
        // 0.937; an exact comparison would fail.
        EXPECT_NEAR(shownPanel().windowOpacity(), c.alpha, 0.01) << c.glass << " " << c.groupOpacity;
    }
}

TEST_F(WorkspaceGroupTest, ShowingAgainReplacesTheOpenList)
{
    popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(2));
    // A QPointer turns null when its object is deleted, so it can be tested after the flush, when
    // a plain pointer would dangle.
    QPointer<WorkspaceKeyPanel> first = popup().panel();
    popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(3));
    EXPECT_NE(&shownPanel(), first.data());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first) << "the old list is gone";
    EXPECT_EQ(shownContent().rows().size(), 3);
    popup().closePanel();
    popup().closePanel(); // closing twice is harmless
    EXPECT_FALSE(popup().panel());
}

TEST_F(WorkspaceGroupTest, EveryWayOfClosingLeavesNoList)
{
    struct Case {
        const char* way;
        // Each way gets both the content and the panel and uses the one it needs. The expected
        // calls also show the order of closing and acting, through the open or closed noted by the
        // recorder.
        std::function<void(WorkspacePopupPanelContent&, WorkspaceKeyPanel&)> close;
        QStringList calls;
    };
    const Case cases[] = {
        { "close mark", [](WorkspacePopupPanelContent& c, WorkspaceKeyPanel&) { c.closeButton()->click(); },
            {} },
        // Closed first, then the overview opens.
        { "WORKSPACES",
            [](WorkspacePopupPanelContent& c, WorkspaceKeyPanel&) { c.workspacesButton()->click(); },
            { u"mission control closed"_s } },
        // Switched first, then closed.
        { "row", [](WorkspacePopupPanelContent& c, WorkspaceKeyPanel&) { c.rows().at(2)->click(); },
            { u"switch 3 open"_s } },
        { "window closed elsewhere", [](WorkspacePopupPanelContent&, WorkspaceKeyPanel& p) { p.close(); },
            {} },
        { "Escape",
            [](WorkspacePopupPanelContent& c, WorkspaceKeyPanel&) {
                // Where the keys are: the rows take no focus, so the content passes it up.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
                QApplication::sendEvent(&c, &press);
            },
            {} },
    };
    for (const Case& c : cases) {
        actions.calls.clear();
        popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(3));
        c.close(shownContent(), shownPanel());
        EXPECT_FALSE(popup().panel()) << c.way;
        EXPECT_EQ(actions.calls, c.calls) << c.way;
        // Sends the closed list's deletion before the next case opens another, so that no case
        // runs with an old list still alive.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(WorkspaceGroupTest, RowsShowTheCurrentWorkspaceAndTheHeaderItsTitle)
{
    popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(3));
    EXPECT_EQ(shownContent().workspacesButton()->text(), u"WORKSPACES"_s);
    QStringList ids;
    // The current workspace is marked with a star, so a single comparison checks the order and
    // which row is current.
    for (WorkspacePopupRow* row : shownContent().rows())
        ids << row->workspace().id + (row->workspace().isCurrent ? u"*"_s : QString());
    EXPECT_EQ(ids, (QStringList { u"1"_s, u"2*"_s, u"3"_s })) << "in the order given";
}

TEST_F(WorkspaceGroupTest, WithoutMissionControlTheHeaderButtonIsShownDisabled)
{
    // The feature is taken away before the list is shown, so the header is built with it missing.
    sim.systemInfo.missing.insert(platform::DesktopFeature::MissionControl);
    popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(3));
    EXPECT_FALSE(shownContent().workspacesButton()->isEnabled());
    // Qt's click does nothing on a disabled button, so neither the command nor the closing that
    // goes with it may happen.
    shownContent().workspacesButton()->click();
    EXPECT_TRUE(actions.calls.isEmpty()) << "nothing offers what cannot happen";
    EXPECT_TRUE(popup().panel()) << "and the list stays";
}

TEST_F(WorkspaceGroupTest, MenusOpenOverTheListCountAsTracking)
{
    QMenu before;
    before.addAction(u"x"_s);
    // Unlike exec, popup returns at once, so the test can look at the state while the menu is
    // still open.
    before.popup(QPoint(10, 10));
    EXPECT_FALSE(popup().contextMenuIsTracking()) << "no list is open";
    before.hide();

    popup().showPanel(QRectF(100, 10, 48, 28), popupServices(), workspaces(2));
    QMenu menu;
    menu.addAction(u"x"_s);
    menu.popup(QPoint(200, 600));
    EXPECT_TRUE(popup().contextMenuIsTracking());
    menu.hide();
    // The list is still open here, so tracking must end with the menu and not with the list.
    EXPECT_FALSE(popup().contextMenuIsTracking());
}

} // namespace
} // namespace deze
