#include "packages/editor/EditorViewState.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace deze::packages;

TEST(EditorViewState, StartsOnTheFirstTabWithDuckDuckGoAndSignalsOnlyRealChanges)
{
    EditorViewState state;
    EXPECT_EQ(state.tab(), 0);
    EXPECT_EQ(state.websiteSource(), DezeEditorWebsiteSource::duckDuckGo);
    EXPECT_EQ(state.websiteAddress(), homePage(DezeEditorWebsiteSource::duckDuckGo));

    QSignalSpy spy(&state, &EditorViewState::showingStoreSearchChanged);
    state.setShowingStoreSearch(true);
    state.setShowingStoreSearch(true);
    state.setShowingStoreSearch(false);
    EXPECT_EQ(spy.count(), 2);
}

TEST(EditorViewState, WebsiteSourcesGoByTheirShownNamesExactly)
{
    ASSERT_EQ(allWebsiteSources().size(), 5);
    for (const auto source : allWebsiteSources()) {
        EXPECT_EQ(websiteSource(rawValue(source)), source);
        EXPECT_TRUE(homePage(source).startsWith(u"https://") && homePage(source).endsWith(u'/'));
    }
    EXPECT_EQ(websiteSource(QStringLiteral("duckduckgo")), std::nullopt);
    EXPECT_EQ(websiteSource(QString()), std::nullopt);
}
