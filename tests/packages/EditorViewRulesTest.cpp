#include "EditorFixture.h"

#include "packages/editor/EditorViewRules.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class EditorRulesTest : public EditorTest {
protected:
    std::optional<QString> preview() { return model().packageEditorPreviewColorName(); }
    void sync() { syncPreviewColor(state, document(), model()); }
    EditorViewState state;
};

// --- the live colour preview ---

TEST_F(EditorRulesTest, ThePreviewIsOffOnTheJsonTabUnderEachSheetAndOnAThemeSlot)
{
    document().addIdentity(u"Tinted"_s, u"org.tinted"_s);
    document().setSelectedField(u"colorHex"_s, u" #0a0b0c "_s);
    document().addIdentity(u"Broken"_s, u"org.broken"_s);
    document().setSelectedField(u"colorHex"_s, u"#12abzz"_s);
    document().setSelectedName(u"Tinted"_s);
    sync();
    ASSERT_EQ(preview(), u"Custom:#0A0B0C"_s);

    struct Case {
        const char* what;
        std::function<void(bool)> set;
    };
    const Case cases[] {
        { "json tab", [&](bool on) { state.setTab(on ? 1 : 0); } },
        { "app chooser", [&](bool on) { state.setShowingAppChooser(on); } },
        { "store sheet", [&](bool on) { state.setShowingStoreSearch(on); } },
        { "website sheet", [&](bool on) { state.setShowingWebsiteSearch(on); } },
        { "theme slot", [&](bool on) { document().setSelectedName(on ? u"Start Menu Image"_s : u"Tinted"_s); } },
    };
    for (const Case& c : cases) {
        c.set(true);
        sync();
        EXPECT_EQ(preview(), std::nullopt) << c.what;
        c.set(false);
        sync();
        EXPECT_EQ(preview(), u"Custom:#0A0B0C"_s) << c.what;
    }

    document().setSelectedName(u"Broken"_s);
    sync();
    EXPECT_EQ(preview(), std::nullopt);
    document().setSelectedName(u"Tinted"_s);
    sync();
    clearPreviewColor(model());
    EXPECT_EQ(preview(), std::nullopt);
}

// --- the list filter ---

TEST_F(EditorRulesTest, TheFilterKeepsTheOrderAndLooksInNamesAndBundleIdentifiers)
{
    document().addIdentity(u"Safari"_s, u"com.apple.Safari"_s);
    document().addIdentity(u"Text Edit"_s, u"org.gnome.TextEditor"_s);
    document().addIdentity(u"Terminal"_s, u"org.x.term"_s);
    document().addIdentity(u"Nameless"_s, u"ignored"_s);
    document().setSelectedName(u"Nameless"_s);
    document().setSelectedField(u"bundleIdentifier"_s, u"with space"_s);
    document().addIdentity(u"Unknown"_s, u"org.unknown"_s);
    document().setSelectedField(u"bundleIdentifier"_s, QString());
    const QStringList all = document().sortedApplicationKeys();

    struct Case {
        QString search;
        QStringList expected;
    };
    const Case cases[] {
        { QString(), all },
        { u" "_s, { u"Nameless"_s, u"Text Edit"_s } },
        { u"APPLE.saf"_s, { u"Safari"_s } },
        { u"TE"_s, { u"Terminal"_s, u"Text Edit"_s } },
        { u"nothing"_s, {} },
    };
    for (const Case& c : cases) {
        state.setSearch(c.search);
        QStringList expected;
        for (const QString& name : all)
            if (c.expected.contains(name))
                expected.append(name);
        EXPECT_EQ(filteredApplicationNames(state, document()), c.search.isEmpty() ? all : expected)
            << c.search.toStdString();
    }
}

// --- the theme slots' pictures ---

class FakeThemeImages final : public CurrentThemeImages {
public:
    std::optional<QImage> themeIconImage(const QString& slot) override { return themes.value(slot); }
    QImage startButtonDisplayImage() override { return start; }
    QImage pivoSwitcherIconImage() override { return start; }
    QImage showDesktopIconImage() override { return start; }
    QImage screenshotIconImage() override { return start; }
    std::optional<QImage> customButtonIconImage() override { return customButton; }

    QMap<QString, QImage> themes;
    QImage start = [] {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::green);
        return image;
    }();
    std::optional<QImage> customButton;
};

TEST_F(EditorRulesTest, SlotPicturesPreferThePackageThenTheProgramThenTheSymbol)
{
    FakeThemeImages images;
    const auto description = [&](const QString& title) {
        const auto image = themeSlotListImage(title, document(), images);
        return image ? image->text(u"Description"_s) : u"<none>"_s;
    };
    EXPECT_EQ(description(u"Custom Button"_s), u"Custom Button"_s);
    EXPECT_EQ(description(u"Taskbar Background Image"_s), u"Taskbar Background Image"_s);
    EXPECT_EQ(description(u"Notification Badge"_s), u"Notification Badge"_s);
    EXPECT_EQ(description(u"Some Application"_s), u"<none>"_s);

    images.customButton = solidImage(6, 6, Qt::blue);
    images.themes.insert(u"taskbarBackgroundImage"_s, solidImage(8, 2, Qt::yellow));
    EXPECT_EQ(themeSlotListImage(u"Custom Button"_s, document(), images), images.customButton);
    EXPECT_EQ(themeSlotListImage(u"Taskbar Background Image"_s, document(), images),
        images.themes.value(u"taskbarBackgroundImage"_s));
    EXPECT_EQ(themeSlotListImage(u"Deze Start Menu"_s, document(), images), images.start);

    // The document's own image for the slot wins over the program's.
    document().setSelectedName(u"Custom Button"_s);
    document().setCustomImageFile(writeImage(u"img/button.png"_s, solidImage(16, 16, Qt::red)));
    const auto own = themeSlotListImage(u"Custom Button"_s, document(), images);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->pixelColor(8, 8), QColor(Qt::red));
}

// --- the look options ---

TEST(EditorViewRules, OnlyTheThreeImageSlotsHaveOptionsWithTheirDefaults)
{
    const auto keys = [](const QString& slot) {
        QStringList found;
        for (const auto& option : themeImageOptions(slot))
            found << option.key + (option.defaultValue ? u"=1"_s : u"=0"_s);
        return found;
    };
    EXPECT_EQ(keys(u"taskbarBackgroundImage"_s), (QStringList { u"swapLayers=1"_s, u"useTaskbarImageOnStartMenu=0"_s }));
    EXPECT_EQ(keys(u"startMenuBackgroundImage"_s), QStringList { u"startMenuSwapLayers=0"_s });
    EXPECT_EQ(keys(u"dezeIcon"_s), QStringList { u"startImageGrayscale=0"_s });
    EXPECT_TRUE(keys(u"oPreview"_s).isEmpty());
    EXPECT_TRUE(keys(u"customButtonIcon"_s).isEmpty());
}

// --- the website search ---

TEST(EditorViewRules, WebsiteSearchAddresses)
{
    const QString q = u"%22Safari%22%20macOS%20bundle%20identifier"_s;
    struct Case {
        QString name;
        QString address;
        QString expected; // empty: no address
    };
    const Case cases[] {
        { u"Safari"_s, u"duckduckgo.com"_s, u"https://duckduckgo.com/?q="_s + q },
        { u" Safari\n"_s, u"https://duckduckgo.com/"_s, u"https://duckduckgo.com/?q="_s + q },
        { u"Safari"_s, u"  www.google.com  "_s, u"https://www.google.com/search?q="_s + q },
        { u"Safari"_s, u"https://www.google.com/search?q=old&hl=en&q=again"_s,
            u"https://www.google.com/search?hl=en&q="_s + q },
        { u"Safari"_s, u"http://bing.com/anything?form=x"_s, u"http://bing.com/search?form=x&q="_s + q },
        { u"Safari"_s, u"https://search.yahoo.com/"_s, u"https://search.yahoo.com/search?p="_s + q },
        { u"Safari"_s, u"https://www.yahoo.com/?q=keep"_s, u"https://www.yahoo.com/search?q=keep&p="_s + q },
        { u"C++ & Co"_s, u"bing.com"_s,
            u"https://bing.com/search?q=%22C%2B%2B%20%26%20Co%22%20macOS%20bundle%20identifier"_s },
        { u"Safari"_s, u"www.macupdate.com/app/mac?x=1"_s, u"https://www.macupdate.com/app/mac?x=1"_s },
        { u"Safari"_s, u"HTTPS://Example.org"_s, u"https://example.org"_s },
        { u"Safari"_s, u"ftp://duckduckgo.com/"_s, {} },
        { u"Safari"_s, u"mailto://duckduckgo.com"_s, {} },
        { u"Safari"_s, u"https://localhost/"_s, {} },
        { u"Safari"_s, u"https://.duckduckgo.com/"_s, {} },
        { u"Safari"_s, u"https://duckduckgo.com./"_s, {} },
        { u"Safari"_s, u"https://user:pass@duckduckgo.com/"_s, {} },
        { u"Safari"_s, u"https://user@duckduckgo.com/"_s, {} },
        { u"Safari"_s, u"https://bücher.de/"_s, {} },
        { u"Safari"_s, u"https://exa_mple.com/"_s, {} },
        { u"Safari"_s, u"   "_s, {} },
        { QString(), u"https://duckduckgo.com/"_s, {} },
        { u" \n"_s, u"https://www.macupdate.com/"_s, {} },
    };
    for (const Case& c : cases) {
        const auto url = websiteSearchURL(c.name, c.address);
        EXPECT_EQ(url ? url->toString(QUrl::FullyEncoded) : QString(), c.expected)
            << c.name.toStdString() << " / " << c.address.toStdString();
    }
}

TEST_F(EditorRulesTest, NextOpensTheBrowserAndClosesOnlyWhenThereIsAnAddress)
{
    state.setNewName(u"Safari"_s);
    openWebsiteSearchSheet(state);
    EXPECT_TRUE(state.showingWebsiteSearch());

    state.setWebsiteAddress(u"https://nodot/"_s);
    EXPECT_FALSE(openWebsiteSearch(state, platform().workspace));
    EXPECT_TRUE(state.showingWebsiteSearch());

    // A picked site replaces the hand-edited address.
    selectWebsiteSource(state, DezeEditorWebsiteSource::yahoo);
    EXPECT_EQ(state.websiteAddress(), homePage(DezeEditorWebsiteSource::yahoo));
    sim.desktop.workspace().openUrlSucceeds = false;
    EXPECT_FALSE(openWebsiteSearch(state, platform().workspace));
    EXPECT_TRUE(state.showingWebsiteSearch());
    sim.desktop.workspace().openUrlSucceeds = true;
    EXPECT_TRUE(openWebsiteSearch(state, platform().workspace));
    EXPECT_FALSE(state.showingWebsiteSearch());
    EXPECT_EQ(sim.desktop.actions().filter(u"open-url"_s).size(), 2);
    EXPECT_EQ(sim.desktop.actions().last().toStdString(),
        "open-url https://search.yahoo.com/search?p=%22Safari%22 macOS bundle identifier");

    // Every opening starts over from DuckDuckGo.
    openWebsiteSearchSheet(state);
    EXPECT_EQ(state.websiteSource(), DezeEditorWebsiteSource::duckDuckGo);
    EXPECT_EQ(state.websiteAddress(), homePage(DezeEditorWebsiteSource::duckDuckGo));
}

// --- the store search ---

TEST_F(EditorRulesTest, TheStoreSearchForAnEntryNeedsTwoLettersAndASelection)
{
    document().addIdentity(u"Notes"_s, u"org.notes"_s);
    state.setNewName(u" N \n"_s);
    searchStoreForSelectedEntry(state, document());
    EXPECT_FALSE(state.showingStoreSearch());

    state.setNewName(u" No "_s);
    document().setSelectedName(std::nullopt);
    searchStoreForSelectedEntry(state, document());
    EXPECT_FALSE(state.showingStoreSearch());

    document().setSelectedName(u"Notes"_s);
    state.setSelectedStoreIDs({ u"left.over"_s });
    searchStoreForSelectedEntry(state, document());
    EXPECT_TRUE(state.showingStoreSearch());
    EXPECT_TRUE(state.storeSearchForBundleID());
    EXPECT_EQ(state.storeSearchTargetName(), u"Notes"_s);
    EXPECT_EQ(state.storeSearchTerm(), u"No"_s);
    EXPECT_TRUE(state.selectedStoreIDs().isEmpty());
    EXPECT_TRUE(document().isSearchingStore());
    EXPECT_EQ(unansweredWeb.asked.size(), 1);
    document().cancelStoreSearch();

    openStoreSearchForAdding(state);
    EXPECT_FALSE(state.storeSearchForBundleID());
    EXPECT_EQ(state.storeSearchTargetName(), std::nullopt);
    EXPECT_TRUE(state.storeSearchTerm().isEmpty());
}

TEST_F(EditorRulesTest, TicksFollowTheMode)
{
    struct Case {
        bool forBundleID;
        QSet<QString> expected;
    };
    const Case cases[] { { true, { u"b"_s } }, { false, { u"a"_s, u"b"_s } } };
    for (const Case& c : cases) {
        state.setStoreSearchForBundleID(c.forBundleID);
        state.setSelectedStoreIDs({});
        setStoreResultTicked(state, u"a"_s, true);
        setStoreResultTicked(state, u"b"_s, true);
        EXPECT_EQ(state.selectedStoreIDs(), c.expected) << c.forBundleID;
        setStoreResultTicked(state, u"b"_s, false);
        EXPECT_FALSE(state.selectedStoreIDs().contains(u"b"_s));
    }
}

} // namespace
} // namespace deze::packages::test
