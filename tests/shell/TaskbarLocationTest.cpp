/*
 * Pins down the location names that the taskbar stores: which families each belongs to, how the
 * menu orders and titles them, and how AppModel reads names saved earlier. The first two tests
 * call plain functions on strings; the last goes through a simulated defaults store, which has to
 * be filled before a model is built.
 */
#include "shell/TaskbarLocation.h"
#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/SimFixture.h"

#include <gtest/gtest.h>

namespace deze::shell {
namespace {

using namespace Qt::StringLiterals;

TEST(TaskbarLocation, FamiliesOfTheNineValues)
{
    struct Row {
        const char* value;
        bool topStyle, side, top, right;
    };
    // The value leftAlt is both top style and side, yet counts as neither top nor right. The last
    // three rows match nothing: names are compared whole and with their case, so "TopL" is not
    // "topL".
    const Row rows[] = {
        { "bottomL", false, false, false, false },
        { "bottomR", false, false, false, true },
        { "topL", true, false, true, false },
        { "topR", true, false, true, true },
        { "topOnTop", true, false, true, false },
        { "topOnTopR", true, false, true, true },
        { "leftSide", false, true, false, false },
        { "rightSide", false, true, false, false },
        { "leftAlt", true, true, false, false },
        { "", false, false, false, false },
        { "bottom", false, false, false, false },
        { "TopL", false, false, false, false },
    };
    for (const Row& r : rows) {
        const QString v = QString::fromLatin1(r.value);
        EXPECT_EQ(isTopStyleLocation(v), r.topStyle) << r.value;
        EXPECT_EQ(isSideTaskbarLocation(v), r.side) << r.value;
        EXPECT_EQ(isTopTaskbarLocation(v), r.top) << r.value;
        EXPECT_EQ(isRightVariantLocation(v), r.right) << r.value;
    }
}

TEST(TaskbarLocation, MenuListsThirteenEntriesInOrder)
{
    const auto& entries = locationMenuEntries();
    ASSERT_EQ(entries.size(), 13);
    QStringList seen;
    // Flattens an entry to one string: "-" for a separator, "[title]" for a submenu, "value=title"
    // for a location. A wrong order then shows up in a single comparison.
    for (const auto& e : entries)
        seen << (e.separator
                ? u"-"_s
                : (e.isSubmenu() ? QString(u"[" + e.title + u"]") : QString(e.value + u"=" + e.title)));
    EXPECT_EQ(seen,
        QStringList({ u"bottomL=Bottom Left (Classic)"_s, u"topOnTop=Top-On-Top-L"_s, u"-"_s,
            u"bottomR=Bottom Right"_s, u"topOnTopR=Top-On-Top-R"_s, u"-"_s, u"topL=Top Left (Original)"_s,
            u"topR=Top Right (Original)"_s, u"[Top Options]"_s, u"-"_s, u"rightSide=Right Side (Beta)"_s,
            u"leftSide=Left Side (Beta)"_s, u"leftAlt=Left-ALT (Alpha)"_s }));
    for (const auto& e : entries) {
        if (!e.separator) {
            EXPECT_EQ(e.enabled(), e.value != u"leftAlt"_s) << e.title.toStdString();
        }
    }
    EXPECT_EQ(topOptionsItems(), QStringList({ u"Buffer"_s, u"No Buffer"_s, QString(), u"Settings"_s }));
    // A disabled entry still has a title; an unknown value gives an empty one.
    EXPECT_EQ(locationTitle(u"leftAlt"), u"Left-ALT (Alpha)"_s);
    EXPECT_TRUE(locationTitle(u"bottom").isEmpty());
}

class StoredLocation : public test::SimFixture { };

TEST_F(StoredLocation, OlderValuesAreReadAsTodaysNamesAndOthersStayAsTheyAre)
{
    // The value "bottom" is no menu entry, yet it has to come back as stored and not turn into the
    // default "topL".
    const std::pair<const char*, const char*> cases[] = {
        { "top", "topL" },
        { "left", "leftSide" },
        { "right", "rightSide" },
        { "bottom", "bottom" },
        { "rightSide", "rightSide" },
    };
    for (const auto& [stored, loaded] : cases) {
        auto& domain = platform().defaults.domain(QString::fromLatin1(build::bundleIdentifier));
        ASSERT_TRUE(domain.setValue(u"taskbarLocation"_s, QString::fromLatin1(stored)).has_value());
        // Built anew for each case, after the write, so that it loads the value just stored.
        AppModel model(platform());
        EXPECT_EQ(model.taskbarLocation(), QString::fromLatin1(loaded)) << stored;
    }
    // The last case left "rightSide" in the store; it has to go before the default can show.
    platform().defaults.domain(QString::fromLatin1(build::bundleIdentifier)).remove(u"taskbarLocation"_s);
    AppModel fresh(platform());
    EXPECT_EQ(fresh.taskbarLocation(), u"topL"_s);
}

} // namespace
} // namespace deze::shell
