/*
 * Types a search into the sheet of a showcase program and checks, by the lines the program prints
 * and by the sheet's window title, that Return closes the sheet and opens the chosen row.
 */
#include "e2e/ShowcaseFixture.h"

#include <thread>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class SettingsSearchSheet : public ShowcaseFixture {
protected:
    SettingsSearchSheet() : ShowcaseFixture(QStringLiteral(DEZE_SETTINGS_SEARCH_SHOWCASE)) { }
};

TEST_F(SettingsSearchSheet, TypedWordsChooseARowThatReturnOpens)
{
    // The click below needs this line first: point() reads the position from the output gathered
    // here, and gives 0,0 when no such line has come.
    ASSERT_TRUE(waitFor(u"^field (-?\\d+),(-?\\d+)$"_s, 10s)) << output.toStdString();
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Search Settings"_s).has_value(); }, 5s));
    // The field has the focus already; the click only makes sure the window manager agrees.
    clickAt(point(u"field"_s), 1);
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"30"_s, u"anim"_s });
    tool(u"xdotool"_s, { u"key"_s, u"Down"_s });
    std::this_thread::sleep_for(300ms);
    screenshot(u"settings-search-sheet"_s);
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    ASSERT_TRUE(waitFor(u"^closed$"_s, 5s)) << output.toStdString();
    ASSERT_TRUE(waitFor(u"^navigated search\\.animation request 1$"_s, 5s)) << output.toStdString();
    EXPECT_TRUE(waitUntil([] { return !windowTitled(u"Search Settings"_s).has_value(); }, 5s));
}

} // namespace
