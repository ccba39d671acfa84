#include "e2e/MaintenanceControls.h"

#include <QFileInfo>
#include <QUrl>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <gtest/gtest.h>

#include <memory>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

constexpr xcb_keysym_t tabKeysym = 0xff09;
constexpr std::uint8_t badAccess = 10;

// A second X client grabs Control+Tab on the root window and lets it go in the same batch of
// requests, so that the program, taking the key meanwhile, is not refused by the probe: the X
// error of the grab, 0 when it succeeded, or -1 when the probe could not ask.
int secondClientGrabError()
{
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(nullptr, nullptr), &xcb_disconnect);
    if (xcb_connection_has_error(connection.get()))
        return -1;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection.get())).data->root;
    const std::unique_ptr<xcb_key_symbols_t, decltype(&xcb_key_symbols_free)> symbols(
        xcb_key_symbols_alloc(connection.get()), &xcb_key_symbols_free);
    const std::unique_ptr<xcb_keycode_t, decltype(&std::free)> codes(
        xcb_key_symbols_get_keycode(symbols.get(), tabKeysym), &std::free);
    if (!codes || !*codes)
        return -1;
    const xcb_keycode_t tab = *codes;
    const auto grab = xcb_grab_key_checked(
        connection.get(), 0, root, XCB_MOD_MASK_CONTROL, tab, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
    xcb_ungrab_key(connection.get(), tab, root, XCB_MOD_MASK_CONTROL);
    const std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
        xcb_request_check(connection.get(), grab), &std::free);
    return error ? error->error_code : 0;
}

using SettingsMaintenance = MaintenanceControls;

// A title typed into the blacklist's field takes the xterm's tab off the bar; its row's remove
// button brings it back.
TEST_F(SettingsMaintenance, ABlacklistedXtermTitleLeavesTheBarAndComesBackWhenRemoved)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(tabShown(deze, u"alpha"_s, true)) << log_.right(3000).toStdString();
    const auto mark = searchSettingsTo(deze, u"taskbar blacklist"_s, u"search.expertBlacklist"_s);
    ASSERT_TRUE(mark) << log_.right(3000).toStdString();

    const QRect field = placeAfterScroll(deze, u"blacklistEntry"_s, *mark);
    ASSERT_FALSE(field.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"expert-lower-rows"_s);
    clickAt(field.center(), 1);
    typeText(u"  alpha "_s);
    clickAt(placeAfterScroll(deze, u"blacklistAdd"_s, *mark).center(), 1);
    EXPECT_TRUE(tabShown(deze, u"alpha"_s, false)) << taskbarTitles(deze).join(u", "_s).toStdString();
    const QRect remove = waitForControl(deze, u"remove:alpha"_s);
    ASSERT_FALSE(remove.isEmpty()) << "no row for the trimmed title: " << log_.right(3000).toStdString();
    screenshot(u"expert-blacklist-alpha"_s);

    clickAt(remove.center(), 1);
    EXPECT_TRUE(tabShown(deze, u"alpha"_s, true)) << taskbarTitles(deze).join(u", "_s).toStdString();
    EXPECT_TRUE(terminated(deze)) << deze.output().right(4000).toStdString();
}

// The Pivo card's box hands Control+Tab back to the desktop, and takes it again.
TEST_F(SettingsMaintenance, ThePivoBoxFreesControlTabForAnotherClientAndTakesItAgain)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(waitUntil([] { return secondClientGrabError() == badAccess; }, 30s))
        << "the switcher does not hold Control+Tab: " << deze.output().right(3000).toStdString();
    const auto mark = searchSettingsTo(deze, u"pivo switcher options"_s, u"search.piVo"_s);
    ASSERT_TRUE(mark) << log_.right(3000).toStdString();
    const QString box = u"check:CNTRL+TAB / SHFT+CNTRL+TAB Pivo"_s;
    const QRect at = placeAfterScroll(deze, box, *mark);
    ASSERT_FALSE(at.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"pivo-switcher-options-card"_s);

    clickAt(at.center(), 1);
    EXPECT_TRUE(waitUntil([] { return secondClientGrabError() == 0; }, 15s))
        << "unticked, the key stays taken";
    screenshot(u"pivo-switcher-options-off"_s);
    clickAt(at.center(), 1);
    EXPECT_TRUE(waitUntil([] { return secondClientGrabError() == badAccess; }, 15s))
        << "ticked again, the key is not taken: " << deze.output().right(3000).toStdString();
    EXPECT_TRUE(terminated(deze)) << deze.output().right(4000).toStdString();
}

// "Show Data" hands every data folder there is to the file manager in one request, in order.
TEST_F(SettingsMaintenance, ShowDataHandsEveryDataFolderToTheFileManagerInOneCall)
{
    const QString home = QDir::homePath();
    const QString data = qEnvironmentVariable("XDG_DATA_HOME");
    const QString cache = qEnvironmentVariable("XDG_CACHE_HOME");
    const QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString state = qEnvironmentVariable("XDG_STATE_HOME", home + u"/.local/state"_s);
    for (const QString& folder :
        QStringList { home + u"/Applications"_s, data + u"/deze"_s, cache + u"/deze"_s })
        ASSERT_TRUE(QDir().mkpath(folder));

    DezeProcess deze({}, environment());
    const auto mark = searchSettingsTo(deze, u"icon cache debug log"_s, u"search.maintenanceCache"_s);
    ASSERT_TRUE(mark) << log_.right(3000).toStdString();
    const QRect show = placeAfterScroll(deze, u"maintenance:showData"_s, *mark);
    ASSERT_FALSE(show.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"maintenance-card"_s);
    clickAt(show.center(), 1);

    QStringList expected;
    for (const QString& folder :
        QStringList { home + u"/Applications"_s, QFileInfo(QStringLiteral(DEZE_BINARY)).path(),
            data + u"/deze"_s, data + u"/com.dezesoftware.deze"_s, cache + u"/deze"_s, state + u"/deze"_s,
            config + u"/deze"_s })
        if (const QString real = QFileInfo(folder).canonicalFilePath(); !real.isEmpty())
            expected.append(QUrl::fromLocalFile(real).toString());
    const QStringList calls = files_.calls(1);
    ASSERT_EQ(calls.size(), 1) << calls.join(u"\n"_s).toStdString();
    EXPECT_EQ(calls.front(), u"ShowFolders("_s + expected.join(u',') + u",)"_s);
    EXPECT_TRUE(terminated(deze)) << deze.output().right(4000).toStdString();
}

// "Uninstall Application", with no uninstaller in ~/Applications, opens the checklist; its
// Cancel leaves the program running.
TEST_F(SettingsMaintenance, UninstallApplicationOpensTheChecklist)
{
    DezeProcess deze({}, environment());
    ASSERT_FALSE(openSettingsAtTop(deze).isEmpty()) << log_.right(3000).toStdString();
    // Beside the search button, back at its first place too.
    const QRect uninstall = firstPlace(u"uninstallApplication"_s);
    ASSERT_FALSE(uninstall.isEmpty()) << log_.right(3000).toStdString();
    ASSERT_TRUE(waitUntil([&] { return waitForControl(deze, u"uninstallApplication"_s) == uninstall; }, 10s));
    clickAt(uninstall.center(), 1);

    ASSERT_FALSE(waitForControl(deze, u"alertButton:Uninstall Selected"_s).isEmpty())
        << log_.right(3000).toStdString();
    EXPECT_FALSE(waitForControl(deze, u"alertCheck:Remove user settings and preferences"_s).isEmpty());
    pause(500ms); // the alert comes in under a short animation
    screenshot(u"uninstall-application-checklist"_s);
    ASSERT_TRUE(pressAlertButton(deze, u"Cancel"_s));
    EXPECT_TRUE(waitUntil([&] { return windowHidden(u"Uninstall Deze"_s); }, 10s));
    EXPECT_TRUE(QFileInfo::exists(defaultsFile()));
    EXPECT_TRUE(deze.isRunning());
    EXPECT_TRUE(terminated(deze)) << deze.output().right(4000).toStdString();
}

} // namespace
