/*
 * Looks up a group's colour name with its window's bundle identifier as the key, then alters the
 * same group into two cases without an answer: a custom group, and one with no windows left.
 */
#include "taskbar/groups/GroupTabColor.h"
#include "model/AppModel.h"
#include "support/SimModelFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze {
namespace {

class GroupTabColor : public test::SimModelFixture { };

TEST_F(GroupTabColor, CustomAndEmptyGroupsAskWithoutApplication)
{
    model().set(setting::defaultAppColors, StringMap { { u"org.example.app"_s, u"Green"_s } });
    RunningAppItem window;
    window.id = u"w1"_s;
    window.bundleIdentifier = u"org.example.app"_s;
    RunningAppGroup group { .id = u"app:org.example.app"_s, .windows = { window } };
    EXPECT_EQ(groupTabColorName(model(), group), u"Green"_s);
    group.isCustom = true;
    EXPECT_EQ(groupTabColorName(model(), group), std::nullopt);
    // Reset first, so that the missing windows are the one reason left for an empty answer.
    group.isCustom = false;
    group.windows.clear();
    EXPECT_EQ(groupTabColorName(model(), group), std::nullopt);
}

} // namespace
} // namespace deze
