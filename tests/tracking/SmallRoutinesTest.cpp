/*
 * Checks a handful of separate routines: the quit alert, the repair of an unwritable preferences
 * file, icon cache key matching, stacked icon drawing, and the order and grouping of switcher
 * windows. The quit and switcher tests put state into the fixture's model or alert script, call
 * through tracking() and read back what came of it. The repair tests use a real folder on disk
 * beside an in-memory defaults domain, so permissions and settings can be checked apart. Window
 * lists and groups are flattened to strings, so one comparison covers both content and order.
 */
#include "tracking/utilities/SmallRoutines.h"
#include "appearance/IconCacheFiles.h"
#include "TrackingFixture.h"
#include "platform/sim/MemoryDefaults.h"
#include "support/ScriptedAlerts.h"
#include "tracking/grouping/SwitcherGroups.h"

#include <QDir>
#include <QFile>
#include <QPainter>

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

// The id doubles as the window's name, so a test states just the id, the process and the
// application.
RunningAppItem window(const QString& id, qint32 pid, const QString& appName)
{
    return RunningAppItem { .id = id, .processIdentifier = pid, .name = id, .appName = appName };
}

QStringList idsOf(const TaskList& tasks)
{
    QStringList out;
    for (const auto& t : tasks)
        out.append(t.id);
    return out;
}

// Renders a group as its id followed by its windows in order: group auto:20 holding b1 and b2
// becomes "auto:20[b1,b2]".
QStringList describe(const QList<RunningAppGroup>& groups)
{
    QStringList out;
    for (const auto& g : groups)
        out.append(g.id + u'[' + idsOf(g.windows).join(u',') + u']');
    return out;
}

using SmallRoutinesTest = TrackingFixture;

TEST_F(SmallRoutinesTest, QuitConfirmation)
{
    // The reply must be scripted before confirmQuit() runs, because the quit count is checked as
    // soon as it returns. The second button is Cancel, so the count stays at 0.
    alerts.answer(shell::alertSecondButton);
    tracking().confirmQuit();
    EXPECT_EQ(requests.quits, 0);
    alerts.answer(shell::alertFirstButton);
    tracking().confirmQuit();
    EXPECT_EQ(requests.quits, 1);
    // The cancelled alert is recorded too, hence two. The assertion stops the test before shown[1]
    // is read out of range.
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].positionFraction, 0.25);
    EXPECT_EQ(alerts.shown[1].alert.style, shell::AlertStyle::Warning);
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Exit Deze™️?"_s);
    EXPECT_EQ(alerts.shown[1].alert.informativeText, u"Are you sure you want to quit Deze?"_s);
    EXPECT_EQ(alerts.shown[1].alert.buttons, (QStringList { u"Quit"_s, u"Cancel"_s }));
}

// The repair of a preferences file that can no longer be written.
class PreferencesRepairTest : public ::testing::Test {
protected:
    PreferencesRepairTest()
    {
        folder = home.path() + u"/Preferences"_s;
        QDir().mkpath(folder);
        file = folder + u"/org.example.deze.plist"_s;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<plist/>");
        f.close();
        // Serves as a marker: whether this key survives tells if repair() cleared the domain.
        domain().setValue(u"groupingMode"_s, u"never"_s);
    }
    ~PreferencesRepairTest() override
    {
        // A test may leave the folder read-only, and entries can't be deleted from such a folder.
        // This body runs before the member home is destroyed, so write access is back by then.
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    platform::DefaultsDomain& domain() { return defaults.domain(u"org.example.deze"_s); }
    bool repair()
    {
        return tracking::repairUnwritablePreferences(
            folder, u"org.example.deze"_s, domain(), [this](const QString& title, const QString& message) {
                issues.append(title + u": "_s + message);
            });
    }
    QStringList backups() const
    {
        return QDir(folder).entryList({ u"org.example.deze.plist.unwritable-*"_s }, QDir::Files);
    }

    TempHome home;
    sim::MemoryDefaults defaults;
    QString folder;
    QString file;
    QStringList issues;
};

TEST_F(PreferencesRepairTest, AWritableFileIsLeftAlone)
{
    QFile::setPermissions(file,
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
            | QFileDevice::ReadOther); // 644
    EXPECT_FALSE(repair());
    EXPECT_TRUE(domain().contains(u"groupingMode"_s));
    EXPECT_TRUE(issues.isEmpty());
    // An empty identifier returns false, here with an empty report callback as well.
    EXPECT_FALSE(tracking::repairUnwritablePreferences(folder, {}, domain(), {}));
    // A missing file counts as nothing to repair, just like a writable one.
    QFile::remove(file);
    EXPECT_FALSE(repair());
}

TEST_F(PreferencesRepairTest, AReadOnlyFileIsBackedUpReportedAndStartedAfresh)
{
    // Only the file is locked. The folder stays writable, which is what lets a backup be placed
    // beside it.
    QFile::setPermissions(
        file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther); // 444
    EXPECT_TRUE(repair());
    EXPECT_FALSE(domain().contains(u"groupingMode"_s));
    ASSERT_EQ(backups().size(), 1);
    QFile copy(folder + u'/' + backups().first());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), QByteArray("<plist/>"));
    ASSERT_EQ(issues.size(), 1);
    // The report has to name the backup, so that the user can find the old settings.
    EXPECT_TRUE(issues.first().contains(backups().first()));
}

TEST_F(PreferencesRepairTest, AnUnwritableFolderNeverWipesTheSettings)
{
    // With file and folder both locked no backup can be made, so the settings must stay: the
    // result is false and the marker key survives, but the problem is still reported once.
    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QFile::setPermissions(folder,
        QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::ExeOther); // 555
    EXPECT_FALSE(repair());
    EXPECT_TRUE(domain().contains(u"groupingMode"_s));
    ASSERT_EQ(issues.size(), 1);
    EXPECT_TRUE(issues.first().contains(u"not writable"_s));
}

TEST(IconCacheKeys, ThePrefixesAreExact)
{
    // The separator is part of each prefix: "bundle:" matches while "bundlex" and "bundle-x"
    // don't. Case matters, and a null string is no key.
    const struct {
        QString text;
        bool isKey;
    } cases[] = {
        { u"bundle:com.apple.Safari"_s, true },
        { u"path:/x"_s, true },
        { u"running:12"_s, true },
        { u"bundle-hires-x"_s, true },
        { u"path-hires-x"_s, true },
        { u"bundle-native-x"_s, true },
        { u"path-native-x"_s, true },
        { u"bundlex"_s, false },
        { u"Bundle:x"_s, false },
        { u"bundle-x"_s, false },
        { QString(), false },
    };
    for (const auto& c : cases)
        EXPECT_EQ(appearance::IconCacheFiles::isEarlierIconCacheKey(c.text), c.isKey) << c.text.toStdString();
}

TEST(StackedImage, TheBackCopyIsFadedAtTheUpperLeft)
{
    QImage icon(10, 10, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::red);
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    // Starting from full transparency means any alpha read below comes from drawStackedImage()
    // alone.
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    EXPECT_TRUE(tracking::drawStackedImage(painter, icon, QRectF(0, 0, 100, 100)));
    // Painting has to be finished before the pixels of the canvas are read.
    painter.end();
    // The icon is opaque, so alpha shows which copy covers a point. At (5,5) only the faded back
    // copy lies, about 140 of 255 or 55 percent, with 2 allowed for rounding. (95,95) is the
    // opaque front copy, and neither copy reaches the upper right corner.
    EXPECT_NEAR(qAlpha(canvas.pixel(5, 5)), 140, 2);
    EXPECT_EQ(qAlpha(canvas.pixel(95, 95)), 255);
    EXPECT_EQ(qAlpha(canvas.pixel(95, 5)), 0);
}

TEST_F(SmallRoutinesTest, WindowOrderInsideAGroup)
{
    const TaskList windows { window(u"a"_s, 1, u"A"_s), window(u"b"_s, 1, u"A"_s), window(u"c"_s, 1, u"A"_s),
        window(u"d"_s, 1, u"A"_s) };
    const auto t0 = QDateTime(QDate(2026, 1, 1), QTime(9, 0), Qt::UTC);
    // Only b and d get a time, d being 60 seconds older; a and c stay without one.
    model().set(state::tabCreationOrModificationTimes, { { u"b"_s, t0.addSecs(60) }, { u"d"_s, t0 } });
    EXPECT_EQ(idsOf(tracking().switcherGroups().groupStackSortingOrder(windows, u"none"_s)), idsOf(windows));
    // Windows without a time count as oldest and keep their given order. Newest first is therefore
    // no plain reversal: it gives b, d, a, c and not b, d, c, a.
    EXPECT_EQ(idsOf(tracking().switcherGroups().groupStackSortingOrder(windows, u"oldToNew"_s)),
        (QStringList { u"a"_s, u"c"_s, u"d"_s, u"b"_s }));
    EXPECT_EQ(idsOf(tracking().switcherGroups().groupStackSortingOrder(windows, u"newToOld"_s)),
        (QStringList { u"b"_s, u"d"_s, u"a"_s, u"c"_s }));
}

TEST_F(SmallRoutinesTest, SwitcherGroups)
{
    // The applications are interleaved on purpose: groups must appear in the order of their first
    // window, and windows keep their order within a group.
    model().set(state::runningApps,
        { window(u"a1"_s, 10, u"A"_s), window(u"b1"_s, 20, u"B"_s), window(u"a2"_s, 10, u"A"_s),
            window(u"a3"_s, 10, u"A"_s), window(u"b2"_s, 20, u"B"_s), window(u"c1"_s, 30, u"C"_s) });
    auto [priority, regular] = tracking().switcherGroups().pivoSwitcherGroups();
    EXPECT_TRUE(priority.isEmpty());
    EXPECT_EQ(
        describe(regular), (QStringList { u"auto:10[a1,a2,a3]"_s, u"auto:20[b1,b2]"_s, u"auto:30[c1]"_s }));

    // A marked custom group of a3 and b1, a marked window a2, a marked application C.
    model().set(setting::customGroupNames, { { u"K"_s, u"Mine"_s }, { u"L"_s, u"Other"_s } });
    model().set(
        setting::customGroupMembers, { { u"a3"_s, u"K"_s }, { u"b1"_s, u"K"_s }, { u"c1"_s, u"L"_s } });
    model().set(state::piVoPriorityIDs, { u"custom:K"_s, u"a2"_s, u"auto:30"_s });
    std::tie(priority, regular) = tracking().switcherGroups().pivoSwitcherGroups();
    // Groups follow the order of the marks, but windows inside K follow the running list, so b1
    // precedes a3. Group L isn't marked, so its member c1 still goes to the marked application 30.
    EXPECT_EQ(describe(priority),
        (QStringList { u"custom:K[b1,a3]"_s, u"pivo-priority:auto:10[a2]"_s, u"auto:30[c1]"_s }));
    // What was taken as priority is gone here: 10 loses a2 and a3, 20 loses b1, and 30 has nothing
    // left.
    EXPECT_EQ(describe(regular), (QStringList { u"auto:10[a1]"_s, u"auto:20[b2]"_s }));
    EXPECT_TRUE(priority.first().isCustom);
    EXPECT_FALSE(priority.at(1).isCustom);

    // An application whose windows a marked custom group took is left out of both lists.
    model().set(setting::customGroupMembers, { { u"c1"_s, u"K"_s } });
    std::tie(priority, regular) = tracking().switcherGroups().pivoSwitcherGroups();
    EXPECT_EQ(describe(priority), (QStringList { u"custom:K[c1]"_s, u"pivo-priority:auto:10[a2]"_s }));
}

} // namespace
} // namespace deze::test
