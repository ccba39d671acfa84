/*
 * Checks several small platform parts one by one: the parsing of os-release text, a dock that is
 * not there, the making of private folders, and hot keys both simulated and on X11. The hot-key
 * tests share two key combinations and hand a ManualClock to the object under test. With the
 * simulated keys, press() only queues the handler, which runs when the test calls runDue().
 */
#include "platform/PrivateFolder.h"
#include "platform/linux/NoDock.h"
#include "platform/linux/OsReleaseSystemInfo.h"
#include "platform/sim/ManualClock.h"
#include "platform/sim/SimHotKeys.h"
#include "platform/x11/X11HotKeys.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace deze;
using platform::HotKeyError;
using platform::KeyCombination;

namespace {

TEST(OsRelease, MajorVersionIsTheLeadingNumberOfVersionId)
{
    // The value may be in double quotes, single quotes or none, and the line may be indented.
    // Reading stops at the first character that is no digit, so 22.04 gives 22. A lacking
    // VERSION_ID or one that starts with a letter gives no value.
    const std::pair<const char*, std::optional<int>> cases[] = {
        { "PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n", 12 },
        { "VERSION_ID=22.04\n", 22 },
        { "  VERSION_ID='39'\n", 39 },
        { "PRETTY_NAME=\"Debian GNU/Linux trixie/sid\"\n", std::nullopt },
        { "VERSION_ID=\"rolling\"\n", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& [text, major] : cases)
        EXPECT_EQ(native::OsReleaseSystemInfo::majorVersionOf(text), major) << text;
    const native::OsReleaseSystemInfo info(
        QByteArray("PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVERSION_ID=\"12\"\n"));
    EXPECT_EQ(info.platformName(), QStringLiteral("Debian GNU/Linux 12 (bookworm)"));
    // The text above holds no user name, so only its presence can be checked.
    EXPECT_FALSE(info.userName().isEmpty());
}

TEST(NoDock, ReadsWritesAndStartsNothing)
{
    // Each call answers false or with no value, so a caller can tell that nothing was read or
    // changed.
    native::NoDock dock;
    EXPECT_FALSE(dock.available());
    EXPECT_FALSE(dock.writePreference(QStringLiteral("autohide"), true));
    EXPECT_FALSE(dock.readPreference(QStringLiteral("autohide")));
    EXPECT_FALSE(dock.removePreference(QStringLiteral("autohide-delay")));
    EXPECT_FALSE(dock.restart());
}

TEST(PrivateFolder, IsCreatedNarrowedOrRefused)
{
    test::TempHome home;
    // Neither a nor b exists yet, so the parents have to be made as well.
    const QString fresh = home.path() + QStringLiteral("/a/b/private");
    ASSERT_TRUE(platform::ensurePrivateFolder(fresh));
    // The owner's own bits are left out: the checks ask only that group and others have no access.
    const auto others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    EXPECT_FALSE(QFile::permissions(fresh) & others);

    const QString wide = home.path() + QStringLiteral("/wide");
    QDir().mkpath(wide);
    // The bits are added by hand so that the folder is too open whatever the umask of the test
    // run.
    QFile::setPermissions(wide, QFile::permissions(wide) | QFile::ReadOther | QFile::ExeOther);
    ASSERT_TRUE(platform::ensurePrivateFolder(wide));
    EXPECT_FALSE(QFile::permissions(wide) & others);

    // The link leads to a folder that was accepted above, so it is refused for being a link and
    // not for its target.
    const QString link = home.path() + QStringLiteral("/link");
    ASSERT_TRUE(QFile::link(fresh, link));
    EXPECT_EQ(platform::ensurePrivateFolder(link).error(), platform::PrivateFolderError::NotAFolder);
    const QString file = home.writeFile(QStringLiteral("file"), "x");
    EXPECT_EQ(platform::ensurePrivateFolder(file).error(), platform::PrivateFolderError::NotAFolder);
}

// The two differ in Shift alone, so a match on the key without its modifiers would fail the tests.
const KeyCombination controlEscape { Qt::Key_Escape, Qt::ControlModifier };
const KeyCombination controlShiftEscape { Qt::Key_Escape, Qt::ControlModifier | Qt::ShiftModifier };

TEST(SimHotKeys, RegistersPressesAndRefuses)
{
    sim::ManualClock clock;
    sim::SimHotKeys keys(clock);
    int pressed = 0;
    const auto id = keys.registerHotKey(controlEscape, [&] { ++pressed; });
    ASSERT_TRUE(id);
    EXPECT_FALSE(keys.press(controlShiftEscape)) << "another combination";
    EXPECT_TRUE(keys.press(controlEscape));
    EXPECT_EQ(pressed, 0) << "delivered on a later turn";
    clock.runDue();
    EXPECT_EQ(pressed, 1);

    // A combination held by this object and one refused from outside are told apart by their
    // errors.
    EXPECT_EQ(keys.registerHotKey(controlEscape, [] {}).error(), HotKeyError::AlreadyRegistered);
    keys.refuse(controlShiftEscape);
    EXPECT_EQ(keys.registerHotKey(controlShiftEscape, [] {}).error(), HotKeyError::AlreadyTaken);

    // The order is the point here: the press is queued while the key is registered, and the clock
    // runs only after it has been unregistered.
    keys.press(controlEscape);
    keys.unregisterHotKey(*id);
    clock.runDue();
    EXPECT_EQ(pressed, 1) << "a press that arrives after unregistering is dropped";
    EXPECT_FALSE(keys.press(controlEscape));

    keys.setAvailable(false);
    // The combination was freed above, so the error can only come from setAvailable(false).
    EXPECT_EQ(keys.registerHotKey(controlEscape, [] {}).error(), HotKeyError::NotAvailable);
}

TEST(X11HotKeys, WithoutAnX11DisplayReportsNotAvailable)
{
    // The unit tests run on the offscreen platform.
    sim::ManualClock clock;
    x11::X11HotKeys keys(clock);
    EXPECT_EQ(keys.registerHotKey(controlEscape, [] {}).error(), HotKeyError::NotAvailable);
}

TEST(X11HotKeys, MapsKeysAndModifiers)
{
    EXPECT_EQ(x11::X11HotKeys::keysymOf(Qt::Key_Escape), 0xff1bu);
    EXPECT_EQ(x11::X11HotKeys::keysymOf(Qt::Key_Tab), 0xff09u);
    // Qt::Key_A has the code of the capital letter, 0x41, while the keysym wanted is that of the
    // small one, 0x61.
    EXPECT_EQ(x11::X11HotKeys::keysymOf(Qt::Key_A), static_cast<unsigned>('a'));
    EXPECT_EQ(x11::X11HotKeys::keysymOf(Qt::Key_F1), 0xffbeu);
    // A key without a mapping gives no value, not a keysym of 0.
    EXPECT_FALSE(x11::X11HotKeys::keysymOf(Qt::Key_VolumeUp).has_value());
    // X11 masks are or-ed together: Shift 0x1 and Control 0x4 make 0x5, and below Mod1 0x8 and
    // Mod4 0x40 make 0x48.
    EXPECT_EQ(x11::X11HotKeys::modifierMaskOf(Qt::ControlModifier | Qt::ShiftModifier), 0x5u);
    EXPECT_EQ(x11::X11HotKeys::modifierMaskOf(Qt::AltModifier | Qt::MetaModifier), 0x48u);
}

} // namespace
