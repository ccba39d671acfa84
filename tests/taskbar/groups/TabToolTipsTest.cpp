#include "taskbar/groups/TabToolTips.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::taskbar {
namespace {

RunningAppItem window(const QString& title, const QString& application = u"xterm"_s)
{
    RunningAppItem item;
    item.name = title;
    item.appName = application;
    return item;
}

// A window's tab says its title, its application's name while it has none; a group's says its
// application and how many windows it holds, one window's group that window's title.
TEST(TabToolTips, ATabSaysItsWindowsTitleAndAGroupItsApplicationAndCount)
{
    EXPECT_EQ(windowTabToolTip(window(u"~/src: vim"_s)), u"~/src: vim"_s);
    EXPECT_EQ(windowTabToolTip(window(u"  "_s)), u"xterm"_s);

    RunningAppGroup group;
    group.appName = u"Firefox"_s;
    const struct {
        QList<RunningAppItem> windows;
        const char16_t* tip;
    } cases[] = {
        { {}, u"Firefox \u2014 no windows" },
        { { window(u"Deze \u2014 GitHub"_s, u"Firefox"_s) }, u"Deze \u2014 GitHub" },
        { { window(u"a"_s), window(u"b"_s) }, u"Firefox \u2014 2 windows" },
        { { window(u"a"_s), window(u"b"_s), window(u"c"_s) }, u"Firefox \u2014 3 windows" },
    };
    for (const auto& c : cases) {
        group.windows = c.windows;
        EXPECT_EQ(groupTabToolTip(group), QString::fromUtf16(c.tip)) << c.windows.size();
    }
    group.appName.clear();
    group.windows = { window(u"a"_s), window(u"b"_s) };
    EXPECT_EQ(groupTabToolTip(group), u"2 windows"_s);
}

} // namespace
} // namespace deze::taskbar
