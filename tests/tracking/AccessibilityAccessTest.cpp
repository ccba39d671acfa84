/*
 * Drives the accessibility reads against a simulated desktop whose applications can hang, answer
 * slowly or return errors, and measures the cost on the simulated clock. A read either returns the
 * window list or counts a miss for the process; enough misses make it hung, and a good answer
 * clears the count. The later tests turn window elements into identity keys and match stored tasks
 * back to elements through those keys. Within a test the steps build on each other, because miss
 * counts and settings carry over.
 */
#include "TrackingFixture.h"

#include "tracking/accessibility/AccessibilityAccess.h"

using namespace deze;
using namespace deze::test;
using platform::AXElement;

namespace {

class AccessibilityAccessTest : public TrackingFixture {
protected:
    tracking::AccessibilityAccess& access() { return tracking().accessibilityAccess(); }
    // Process id and window number are what make the hash, so an element built here yields the
    // same key as any other element for that window.
    AXElement element(const sim::SimWindow& window)
    {
        return { AXElement::Kind::Window, window.pid, window.number };
    }
};

TEST_F(AccessibilityAccessTest, BusyLimitAndMissesFollowTheUserDefaultsWithTheirFloors)
{
    struct Case {
        QVariant busy, misses;
        int busyMS, hungAfter;
    };
    // The first row gives the defaults, 250 ms and 5 misses. A stored 10 ms is lifted to 50 and 0
    // or 1 misses to 2, text that is no number falls back to 250, and 400 with 3 passes unchanged.
    const Case cases[] = {
        { {}, {}, 250, 5 },
        { qlonglong(10), qlonglong(0), 50, 2 },
        { QStringLiteral("fast"), qlonglong(1), 250, 2 },
        { qlonglong(400), qlonglong(3), 400, 3 },
    };
    // A value as the preferences file would hold it; nothing stands for an absent value.
    const auto store = [this](SettingId id, const QVariant& value) {
        // Going back to the default first keeps one case from leaking into the next; an absent
        // value then simply stays at that default.
        model().applyStoredForm(id, AppModel::defaultStoredForm(id));
        if (value.isValid())
            model().applyStoredForm(id, value);
    };
    for (const auto& c : cases) {
        store(SettingId::axBusyLimitMS, c.busy);
        store(SettingId::axHungMisses, c.misses);
        EXPECT_EQ(access().busyLimitMS(), c.busyMS);
        EXPECT_EQ(access().hungMisses(), c.hungAfter);
    }
}

// A frozen application costs one busy limit per read while its misses are counted, then nothing
// for 5.0 s; the miss count survives the rest, so one more time-out makes it hung again at once.
TEST_F(AccessibilityAccessTest, HungApplicationRestsAfterItsMissesAndIsHungAgainAfterOneMoreMiss)
{
    auto& frozen = app(QStringLiteral("Frozen"), { QStringLiteral("Doc") });
    frozen.ax.hung = true;
    const auto pid = frozen.pid;

    // With the defaults each read gives up after 0.25 s, and the process turns hung exactly on the
    // fifth miss, not before.
    for (int i = 1; i <= 5; ++i) {
        const auto before = sim.clock.elapsed();
        EXPECT_FALSE(access().copyAXWindowsWithinBusyLimit(pid).windows);
        EXPECT_NEAR(platform::toSeconds(sim.clock.elapsed() - before), 0.25, 1e-9);
        EXPECT_EQ(access().isHung(pid), i == 5);
    }
    const auto before = sim.clock.elapsed();
    EXPECT_FALSE(access().copyAXWindowsWithinBusyLimit(pid).windows);
    EXPECT_EQ(sim.clock.elapsed(), before) << "a hung process is not asked";

    // The rest runs from the fifth miss: 4.9 s later it still holds, and at 5.1 s it is over.
    advance(4.9);
    EXPECT_TRUE(access().isHung(pid));
    advance(0.2);
    EXPECT_FALSE(access().isHung(pid));
    EXPECT_FALSE(access().copyAXWindowsWithinBusyLimit(pid).windows);
    EXPECT_TRUE(access().isHung(pid)) << "the miss count was not reset by the rest";

    // The last time-out began a second rest, which has to run out before the process is asked
    // again. The first good answer then sets the miss count to 0.
    advance(5.1);
    desktop().application(pid)->ax.hung = false;
    const auto answer = access().copyAXWindowsWithinBusyLimit(pid);
    ASSERT_TRUE(answer.windows);
    EXPECT_EQ(answer.windows->size(), 1);
    EXPECT_EQ(access().missCount(pid), 0);
}

TEST_F(AccessibilityAccessTest, SlowReadUnderHeavyLoadIsProbedAndDroppedWhenTheProbeTimesOut)
{
    auto& slow = app(QStringLiteral("Slow"), { QStringLiteral("Doc") });
    // A latency of 0.2 s stays under the 0.25 s limit, so this read is slow but is no miss.
    slow.ax.latencySeconds = 0.2;

    // Without heavy-load optimization the windows come back, however slowly.
    EXPECT_TRUE(access().copyAXWindowsWithinBusyLimit(slow.pid).windows);

    model().set(setting::expertOptimizeHeavyLoads, true);
    // The probe of the first title is slower still: the process counts as not having answered.
    slow.ax.attributeErrors.insert(platform::ax::Title, platform::AXError::CannotComplete);
    EXPECT_FALSE(access().copyAXWindowsWithinBusyLimit(slow.pid).windows);
    // Exactly 1 also shows that the slow but successful read before it was not counted.
    EXPECT_EQ(access().missCount(slow.pid), 1);

    // The optimization stays on and the latency stays at 0.2 s, so a probe that gets its answer is
    // enough to keep the windows.
    slow.ax.attributeErrors.clear();
    const auto answer = access().copyAXWindowsWithinBusyLimit(slow.pid);
    ASSERT_TRUE(answer.windows);
    EXPECT_DOUBLE_EQ(answer.windows->first().messagingTimeout(), 0.25) << "windows get the busy limit";
}

TEST_F(AccessibilityAccessTest, CombinedReadFailureFallsBackToSingleReads)
{
    auto& old = app(QStringLiteral("Old"), { QStringLiteral("One"), QStringLiteral("Two") });
    old.ax.combinedReadError = platform::AXError::Failure;
    // Focusing the second window tells a real focus lookup apart from one that just takes the
    // first window of the list.
    desktop().focusWindow(desktop().windowTitled(QStringLiteral("Two"))->number);
    const auto answer = access().copyAXWindowsWithinBusyLimit(old.pid);
    ASSERT_TRUE(answer.windows);
    EXPECT_EQ(answer.windows->size(), 2);
    ASSERT_TRUE(answer.focused);
    EXPECT_EQ(answer.focused->object(), desktop().windowTitled(QStringLiteral("Two"))->number);
}

TEST_F(AccessibilityAccessTest, IdentityKeysAndWindowPredicates)
{
    auto& a = app(QStringLiteral("Keys"));
    auto& plain = desktop().addWindow(a.pid, QStringLiteral("Plain"));
    sim::SimWindow tagged;
    tagged.pid = a.pid;
    tagged.title = QStringLiteral("  Tagged \n");
    tagged.identifier = QStringLiteral("main");
    tagged.number = 4711;
    desktop().addWindow(tagged);
    // Computes the expected hash from a separately built element, so the test depends on no fixed
    // hash value.
    const auto hash = [&](std::uint32_t number) {
        return QString::number(AXElement(AXElement::Kind::Window, a.pid, number).hash());
    };

    EXPECT_EQ(
        access().windowIdentityKey(element(plain), false), QStringLiteral("hash:") + hash(plain.number));
    // The title comes back trimmed, while the key joins the identifier and the hash. With the flag
    // set to true, as below, the key is the window number alone and the identifier drops out.
    const auto [title, key] = access().windowTitleAndIdentityKey(element(*desktop().window(4711)), false);
    EXPECT_EQ(title, QStringLiteral("Tagged"));
    EXPECT_EQ(key, QStringLiteral("identifier:main:hash:") + hash(4711));
    EXPECT_EQ(
        access().windowIdentityKey(element(*desktop().window(4711)), true), QStringLiteral("cgwindow:4711"));

    // The height of 600 is ample, so the width of 79.9 alone rejects this window; 80 by 60 is
    // already accepted.
    auto& narrow = desktop().addWindow(a.pid, QStringLiteral("Narrow"), { 0, 0, 79.9, 600 });
    auto& small = desktop().addWindow(a.pid, QStringLiteral("Small"), { 0, 0, 80, 60 });
    EXPECT_FALSE(access().isStandardSizedWindow(element(narrow)));
    EXPECT_TRUE(access().isStandardSizedWindow(element(small)));

    // Without a close button a window is genuine only by its own layer-0 window-server entry.
    auto& bare = desktop().addWindow(a.pid, QString());
    bare.hasCloseButton = false;
    EXPECT_TRUE(access().isGenuineWindow(element(bare), a.pid));
    bare.layer = 3;
    EXPECT_FALSE(access().isGenuineWindow(element(bare), a.pid));
    EXPECT_FALSE(access().isGenuineWindow(element(bare), a.pid + 1));
}

TEST_F(AccessibilityAccessTest, TasksFindTheirWindowsByKeyThenIndexThenTitle)
{
    auto& a = app(QStringLiteral("Finder"), { QStringLiteral("A"), QStringLiteral("B") });
    const auto windows = *access().copyAXWindows(a.pid);
    RunningAppItem item;
    item.processIdentifier = a.pid;
    // A task id is "ax:", the process id and the identity key. The name matches no title here, so
    // only the key can find the window.
    item.id = QStringLiteral("ax:%1:").arg(a.pid) + access().windowIdentityKey(windows.at(1), false);
    item.name = QStringLiteral("renamed");
    EXPECT_EQ(access().axWindowForItem(item, windows), windows.at(1));

    item.id = QStringLiteral("ax:%1:hash:1").arg(a.pid);
    item.name = QStringLiteral("B");
    // The key now matches nothing. Indexes -1 and 7 lie outside the two windows, and 0 points at
    // "A", whose title disagrees with the name, so each time the title "B" decides.
    for (const int index : { -1, 7, 0 }) {
        item.windowIndex = index;
        EXPECT_EQ(access().axWindowForItem(item, windows), windows.at(1));
    }
    // The index is still 0 from the loop, yet a valid index with a different title is not accepted
    // as a match.
    item.name = QStringLiteral("C");
    EXPECT_FALSE(access().axWindowForItem(item, windows));

    // The first occurrence of each window keeps its place: B, A, B becomes B, A.
    EXPECT_EQ(tracking::AccessibilityAccess::uniqueAXWindows({ windows.at(1), windows.at(0), windows.at(1) }),
        (platform::AXElementList { windows.at(1), windows.at(0) }));
}

} // namespace
