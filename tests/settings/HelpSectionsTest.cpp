/*
 * Checks how help text is cut into titled sections, how an anchor finds its section and how inline
 * marks become HTML. The cutting is tested on short texts and then on the shipped document, whose
 * titles and order are fixed here, so adding, renaming or moving a section means changing the
 * expected list. The rendering test works on single strings and does not use the document.
 */
#include "settings/help/HelpSections.h"
#include "settings/help/InlineMarkdown.h"

#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// Keeps order and duplicates, so one comparison shows a missing, an extra or a misplaced section.
QStringList titles(const QList<HelpSection>& sections)
{
    QStringList out;
    for (const auto& s : sections)
        out << s.title;
    return out;
}

TEST(HelpSections, TheDocumentIsCutAtEveryMarker)
{
    // The marker is two number signs and a space, found anywhere in a line. In "Next ### sub" the
    // cut therefore takes the last two signs, and the first stays in the title "Next #".
    const auto sections
        = helpSectionsOf(u"## First  \n\n  body **one**\n\n## Empty\n## Next ### sub ## Third\ntext"_s);
    // The chunk before a leading marker is empty and goes; titles keep their trailing spaces.
    EXPECT_EQ(
        titles(sections), (QStringList { u"First  "_s, u"Empty"_s, u"Next #"_s, u"sub "_s, u"Third"_s }));
    // Blank lines and indentation around a body are trimmed, unlike the spaces after a title.
    EXPECT_EQ(sections[0].body, u"body **one**"_s);
    EXPECT_TRUE(sections[1].body.isEmpty());
    EXPECT_EQ(sections[4].body, u"text"_s);

    // Text before the first marker is a section of its own; a marker followed by a line break is
    // dropped.
    EXPECT_EQ(titles(helpSectionsOf(u"Intro\nwords\n## \nlost\n## Kept"_s)),
        (QStringList { u"Intro"_s, u"Kept"_s }));
}

TEST(HelpSections, TheShippedDocumentHasItsTwentySevenSectionsInOrder)
{
    const auto sections = helpSections();
    // The separator title occurs three times, so a title alone does not identify one of those
    // entries.
    const QStringList expected { u"Help & About"_s, helpSeparatorTitle, u"Basic Use"_s, helpSeparatorTitle,
        u"Application"_s, u"Taskbar Presets"_s, u"Taskbar Options"_s, u"Specific Grouping Apps"_s,
        u"Behavior & Animation"_s, u"Deze Menu & Button"_s, u"Transparency, Icons & Colors"_s,
        u"Application Icons & Window Colors"_s, u"Notifications & Badges"_s, u"Media Area"_s,
        u"Quickly Launch & Favorites"_s, u"Pivo Switcher Options"_s, u"Workspaces"_s,
        u"Developer & Expert Settings"_s, u"Missing Apps & Alternate AX"_s, helpLegacyTopSectionTitle,
        u"Other Options / Maintenance"_s, u"Custom Commands"_s, u"macOS Tweaks & Homebrew"_s,
        u"Advanced Features"_s, u"Permissions & Troubleshooting"_s, helpSeparatorTitle, u"Uninstall"_s };
    EXPECT_EQ(titles(sections), expected);
    // Separators are recognised by comparing the whole title, so its exact length matters.
    EXPECT_EQ(helpSeparatorTitle.size(), 22);
    for (const auto& section : sections) {
        // Works both ways: a separator must have no body, and any other section must have one.
        EXPECT_EQ(section.title == helpSeparatorTitle, section.body.isEmpty()) << section.title.toStdString();
        // Every section names what it explains in bold, for the settings search.
        if (section.title != helpSeparatorTitle) {
            EXPECT_TRUE(section.body.contains(u"**"_s)) << section.title.toStdString();
        }
    }
}

TEST(HelpSections, AnchorsMapToTheirSectionsAndAnythingElseStaysAsTyped)
{
    // The match depends on case: "Homebrew" is mapped, while "homebrew" comes back unchanged.
    // Several anchors may lead to one section, as "Expert Settings" and "Battery Colors" do.
    const std::pair<QString, QString> cases[] = {
        { u"WS Settings"_s, u"Workspaces"_s },
        { u"Homebrew"_s, u"macOS Tweaks & Homebrew"_s },
        { u"homebrew"_s, u"homebrew"_s },
        { u"Expert Settings"_s, u"Developer & Expert Settings"_s },
        { u"Battery Colors"_s, u"Developer & Expert Settings"_s },
        { u"Additional Presets"_s, helpLegacyTopSectionTitle },
        { u"Quickly Launch Area"_s, u"Quickly Launch & Favorites"_s },
        { u"Notifications / Badge"_s, u"Notifications & Badges"_s },
        { u"Basic Use"_s, u"Basic Use"_s },
        { u"No Such Place"_s, u"No Such Place"_s },
    };
    for (const auto& [anchor, title] : cases)
        EXPECT_EQ(helpSectionTitle(anchor), title) << anchor.toStdString();
}

TEST(InlineMarkdown, RendersInlineMarksAndLeavesTheRestAsTyped)
{
    const auto inner = [](const QString& md) {
        QString html = inlineMarkdownToHtml(md);
        // Cuts after the first closing bracket, which ends the opening span tag, and drops the
        // seven characters of the closing one.
        return html.mid(html.indexOf(u'>') + 1).chopped(7); // inside the pre-wrap span
    };
    // Marks without a partner, inside a word or with spaces around them stay as text, and so do
    // list and heading marks. Special characters are escaped even in code and in link addresses.
    const std::pair<QString, QString> cases[] = {
        { u"**Close**"_s, u"<b>Close</b>"_s },
        { u"*one* and _two_"_s, u"<i>one</i> and <i>two</i>"_s },
        { u"`a <b>`"_s, u"<code>a &lt;b&gt;</code>"_s },
        { u"[site](https://example.org/?a=1&b=2)"_s,
            u"<a href=\"https://example.org/?a=1&amp;b=2\">site</a>"_s },
        { u"**bold _and italic_**"_s, u"<b>bold <i>and italic</i></b>"_s },
        { u"- item\n1. next"_s, u"- item<br>1. next"_s },
        { u"**unbalanced"_s, u"**unbalanced"_s },
        { u"snake_case_name"_s, u"snake_case_name"_s },
        { u"a * b * c"_s, u"a * b * c"_s },
        { u"[no address]"_s, u"[no address]"_s },
        { u"[spaced](not a url)"_s, u"[spaced](not a url)"_s },
        { u"# heading <script>"_s, u"# heading &lt;script&gt;"_s },
        { u"  two  spaces"_s, u"  two  spaces"_s },
    };
    for (const auto& [md, html] : cases)
        EXPECT_EQ(inner(md), html) << md.toStdString();
    // The pre-wrap style is what keeps runs of spaces visible, as HTML would otherwise show them
    // as one.
    EXPECT_TRUE(inlineMarkdownToHtml(u"x"_s).startsWith(u"<span style=\"white-space: pre-wrap\">"_s));
}

} // namespace
} // namespace deze::settings
