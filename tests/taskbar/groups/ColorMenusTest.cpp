/*
 * Fills the transparency and colour menus, triggers their entries and compares what reaches the
 * setter handed in with each menu. Colour names travel as optional strings, where no value means
 * the colour is cleared. The icons are also rendered to pixels and compared with the colours the
 * tabs display, and the last test covers the label texts and the ids of released tasks.
 */
#include "taskbar/groups/views/ColorMenus.h"
#include "appearance/TabColors.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "taskbar/groups/ColorMenuRules.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QDir>
#include <QMenu>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

// Separators come out as a dash, so one list comparison fixes the grouping as well as the order.
QStringList titles(const QMenu& menu)
{
    QStringList out;
    for (const QAction* a : menu.actions())
        out << (a->isSeparator() ? u"—"_s : a->text());
    return out;
}

QAction* named(const QMenu& menu, const QString& title)
{
    for (QAction* a : menu.actions())
        if (a->text() == title)
            return a;
    return nullptr;
}

TEST(ColorMenus, TransparencyStepsStoreTenToOneHundredPercent)
{
    QMenu menu;
    QList<double> stored;
    fillTabTransparencyMenu(menu, [&](double v) { stored << v; });
    EXPECT_EQ(titles(menu),
        (QStringList { u"Default (50%)"_s, u"—"_s, u"10%"_s, u"20%"_s, u"30%"_s, u"40%"_s, u"50%"_s, u"60%"_s,
            u"70%"_s, u"80%"_s, u"90%"_s, u"100%"_s }));
    // Eleven entries store a value: the default and ten steps. The default stores 0.5 itself
    // rather than clearing, and 10% follows as 0.1, so values are fractions and not percentages.
    for (QAction* a : menu.actions())
        if (!a->isSeparator())
            a->trigger();
    ASSERT_EQ(stored.size(), 11);
    EXPECT_DOUBLE_EQ(stored.front(), 0.5);
    EXPECT_DOUBLE_EQ(stored[1], 0.1);
    EXPECT_DOUBLE_EQ(stored.back(), 1.0);
    EXPECT_EQ(menu.actions()[0]->property("symbol").toString(), u"arrow.counterclockwise"_s);
}

TEST(ColorMenus, TemporaryDefaultClearsAndDefaultListsOfferRecommendedWhenGiven)
{
    // The menus filled with this setter share the one list, so the checks depend on the order in
    // which entries are triggered.
    QList<std::optional<QString>> stored;
    const ColorNameSetter set = [&](const std::optional<QString>& n) { stored << n; };
    appearance::TabSystemColorPicker picker;
    QMenu temporary;
    fillTemporaryColorMenu(temporary, picker, u"Blue"_s, set);
    EXPECT_EQ(titles(temporary),
        (QStringList { u"Default"_s, u"—"_s, u"Red"_s, u"Orange"_s, u"Yellow"_s, u"Green"_s, u"Blue"_s,
            u"Purple"_s, u"Gray"_s, u"—"_s, u"Color Picker…"_s }));
    named(temporary, u"Default"_s)->trigger();
    named(temporary, u"Gray"_s)->trigger();
    EXPECT_EQ(stored, (QList<std::optional<QString>> { std::nullopt, u"Gray"_s }));
    EXPECT_EQ(named(temporary, u"Red"_s)->property("symbol").toString(), u"drop"_s);
    // "Color Picker…" opens the picker it was handed, at the menu's colour, and picks store.
    named(temporary, u"Color Picker…"_s)->trigger();
    // Lets anything the trigger has queued happen before the panel is read.
    QCoreApplication::processEvents();
    ASSERT_NE(picker.panel(), nullptr);
    // The menu was filled with "Blue" as its current colour, and this is the value the panel must
    // start from.
    EXPECT_EQ(picker.panel()->currentColor().rgb(), QColor(0x007AFF).rgb());
    // Changing the current colour is enough to store it, without accepting the dialog. The
    // channels 12, 34 and 56 in hex become "Custom:#123456".
    picker.panel()->setCurrentColor(QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(stored.back(), u"Custom:#123456"_s);
    picker.panel()->close();

    QMenu withRecommended;
    // The closure passed last is what brings in "Recommended"; the workspace menu below leaves it
    // out and goes straight from "Default" to the separator.
    fillDefaultColorMenu(withRecommended, picker, std::nullopt, set, [] {});
    EXPECT_EQ(titles(withRecommended).mid(0, 4),
        (QStringList { u"Default"_s, u"Recommended"_s, u"—"_s, u"Red"_s }));
    EXPECT_EQ(named(withRecommended, u"Red"_s)->property("symbol").toString(), u"drop.fill"_s);
    QMenu workspace;
    fillDefaultColorMenu(workspace, picker, std::nullopt, set);
    EXPECT_EQ(titles(workspace).mid(0, 3), (QStringList { u"Default"_s, u"—"_s, u"Red"_s }));

    // Nothing to store into: every entry is shown disabled.
    QMenu none;
    // An empty setter stands for having nothing to store into. Separators are left out of the
    // check, as they are not entries to choose.
    fillTemporaryColorMenu(none, picker, std::nullopt, {});
    for (const QAction* a : none.actions())
        EXPECT_FALSE(!a->isSeparator() && a->isEnabled()) << a->text().toStdString();
}

// The most opaque colour of an entry's icon: what its drop is drawn in.
QColor inkOf(const QAction& action)
{
    const QImage image = action.icon().pixmap(QSize(16, 16)).toImage().convertToFormat(QImage::Format_ARGB32);
    // Starts fully transparent, so an icon with nothing drawn returns alpha 0 and fails the
    // caller's check for more than 200. Taking the highest alpha avoids the soft edges of the
    // shape; on a tie the first pixel found is kept.
    QColor ink(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (const QColor c = image.pixelColor(x, y); c.alpha() > ink.alpha())
                ink = c;
    return ink;
}

TEST(ColorMenus, EachColourShowsItsOwnSwatch)
{
    appearance::TabSystemColorPicker picker;
    const ColorNameSetter set = [](const std::optional<QString>&) {};
    QMenu temporary;
    fillTemporaryColorMenu(temporary, picker, std::nullopt, set);
    QMenu lasting;
    fillDefaultColorMenu(lasting, picker, std::nullopt, set);
    for (const QMenu* menu : { &temporary, &lasting }) {
        for (const QString& name :
            { u"Red"_s, u"Orange"_s, u"Yellow"_s, u"Green"_s, u"Blue"_s, u"Purple"_s, u"Gray"_s }) {
            const QAction* entry = named(*menu, name);
            // Stops here when the entry is missing, because it is dereferenced below.
            ASSERT_NE(entry, nullptr) << name.toStdString();
            const QColor swatch = *appearance::tabDisplayColor(name);
            const QColor ink = inkOf(*entry);
            ASSERT_GT(ink.alpha(), 200) << name.toStdString() << ": no drop drawn";
            // Up to 8 of 255 per channel is accepted, as the pixel may be slightly transparent and
            // its colour rounded.
            EXPECT_NEAR(ink.red(), swatch.red(), 8) << name.toStdString();
            EXPECT_NEAR(ink.green(), swatch.green(), 8) << name.toStdString();
            EXPECT_NEAR(ink.blue(), swatch.blue(), 8) << name.toStdString();
        }
    }
    // "Default" has no colour of its own: its drop is in the menu's text colour.
    const QColor text = temporary.palette().color(QPalette::WindowText);
    EXPECT_EQ(inkOf(*named(temporary, u"Default"_s)).rgb(), text.rgb());

    // The folder must exist first, since saving an image does not create it. The pictures are for
    // looking at; no check depends on them.
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    temporary.grab().save(QStringLiteral(DEZE_ARTIFACTS "/color-menu-temporary.png"));
    lasting.grab().save(QStringLiteral(DEZE_ARTIFACTS "/color-menu-default.png"));
}

TEST(ColorMenus, LabelsAndReleasedTasks)
{
    // Without a workspace name the title falls back to "WS"; a given name such as "Films" takes
    // its place.
    EXPECT_EQ(defaultWorkspaceColorMenuLabel(std::nullopt).title, u"Set Default WS Color"_s);
    EXPECT_EQ(defaultWorkspaceColorMenuLabel(u"Films"_s).title, u"Set Default Films Color"_s);
    EXPECT_EQ(temporaryAppColorMenuLabel(u"xterm"_s).title, u"Set Temporary xterm Color"_s);
    RunningAppItem a;
    a.id = u"w1"_s;
    RunningAppItem b;
    b.id = u"w2"_s;
    const RunningAppGroup group { .id = u"app:t"_s, .windows = { a, b } };
    // With no single window given, the group's own id comes first and its windows follow in order.
    // With one given, only that window's id is released and the group's id is left out.
    EXPECT_EQ(releasedTaskIDs(group, std::nullopt), (QStringList { u"app:t"_s, u"w1"_s, u"w2"_s }));
    EXPECT_EQ(releasedTaskIDs(group, b), QStringList { u"w2"_s });
}

} // namespace
} // namespace deze
