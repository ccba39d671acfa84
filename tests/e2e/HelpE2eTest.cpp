/*
 * Drives the help showcase with real clicks and typed keys, and follows the selected section and
 * its flash through the lines the program prints.
 */
#include "e2e/ShowcaseFixture.h"

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

class HelpPanel : public ShowcaseFixture {
protected:
    HelpPanel() : ShowcaseFixture(QStringLiteral(DEZE_HELP_SHOWCASE)) { }
};

TEST_F(HelpPanel, TypedWordsFindAndFlashTheirSections)
{
    // The showcase prints the field and next positions just before its first selected line, so
    // point() can rely on them from here.
    ASSERT_TRUE(waitFor(u"^selected Help & About flash 0$"_s, 10s)) << output.toStdString();
    ASSERT_TRUE(waitUntil([] { return windowTitled(u"Deze Help & About"_s).has_value(); }, 5s));
    screenshot(u"help-panel-open"_s);

    clickAt(point(u"field"_s), 1);
    tool(u"xdotool"_s, { u"type"_s, u"--delay"_s, u"20"_s, u"workspace tabs"_s });
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    // The first section that speaks of both, mid-flash.
    ASSERT_TRUE(waitFor(u"^selected Basic Use flash 1$"_s, 5s)) << output.toStdString();
    screenshot(u"help-panel-flash"_s);

    clickAt(point(u"next"_s), 1);
    ASSERT_TRUE(waitFor(u"^selected Taskbar Options flash 1$"_s, 5s)) << output.toStdString();
    // The lookahead wants a flash 0 with no flash 1 after it; the one printed at opening does not
    // count.
    ASSERT_TRUE(waitFor(u"flash 0\\n(?![\\s\\S]*flash 1)"_s, 5s)) << output.toStdString();
}

} // namespace
