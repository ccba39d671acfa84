/*
 * Checks that an entry id is a text whose leading prefix decides its kind, and that building an id
 * and reading the same text back agree. One table goes through the named constructors, a second
 * holds texts that must stay unclassified, and the last test covers the prefix used to find the
 * windows of one process.
 */
#include "model/EntryId.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

using Kind = EntryId::Kind;

TEST(EntryIdTest, NamedIdsWriteTheStoredTextAndReadBackTheirKind)
{
    // The rest starts after the first prefix, and later colons belong to it: "custom:k:1" is a
    // CustomGroup with the rest "k:1", and "single:ax:1:a" keeps a complete window text as its
    // rest.
    const struct {
        EntryId id;
        QString text;
        Kind kind;
        QString rest;
    } cases[] = {
        { EntryId::window(42, u"0x1c00007"_s), u"ax:42:0x1c00007"_s, Kind::Window, u"42:0x1c00007"_s },
        { EntryId::listedWindow(7, 3), u"cg:7:3"_s, Kind::ListedWindow, u"7:3"_s },
        { EntryId::workspace(u"ws-1"_s), u"workspace:ws-1"_s, Kind::Workspace, u"ws-1"_s },
        { EntryId::automaticGroup(-1), u"auto:-1"_s, Kind::AutomaticGroup, u"-1"_s },
        { EntryId::customGroup(u"k:1"_s), u"custom:k:1"_s, Kind::CustomGroup, u"k:1"_s },
        { EntryId::singleGroup(u"ax:1:a"_s), u"single:ax:1:a"_s, Kind::SingleGroup, u"ax:1:a"_s },
        { EntryId::zudizovGroup(u"cg:0:9"_s), u"zudizov:cg:0:9"_s, Kind::ZudizovGroup, u"cg:0:9"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(c.id.text(), c.text);
        EXPECT_EQ(c.id.kind(), c.kind);
        EXPECT_EQ(c.id.rest(), c.rest);
        EXPECT_EQ(EntryId::fromText(c.text), c.id);
        EXPECT_EQ(EntryId::kindOf(c.text), c.kind);
    }
}

TEST(EntryIdTest, OtherTextsAreKeptWhole)
{
    // Launchers, applications, drag payloads and what a later version might store.
    for (const QString& text : { u""_s, u"bundle:org.example"_s, u"path:/usr/bin/x"_s, u"workspace"_s,
             u"Workspace:a"_s, u"group::auto:1"_s }) {
        // A kind needs its exact prefix with the colon, at the very start. So "workspace" without
        // a colon, "Workspace:a" with a capital and "group::auto:1" with a known prefix further in
        // are all Other, and their rest is the complete text.
        SCOPED_TRACE(text.toStdString());
        const EntryId id = EntryId::fromText(text);
        EXPECT_EQ(id.kind(), Kind::Other);
        EXPECT_EQ(id.text(), text);
        EXPECT_EQ(id.rest(), text);
    }
}

TEST(EntryIdTest, WindowPrefixesMatchTheWindowsOfOneProcessOnly)
{
    // Process 71 also begins with a 7, so the prefix has to include the separator after the
    // number: "ax:7:k" matches while "ax:71:k" does not.
    EXPECT_TRUE(EntryId::window(7, u"k"_s).text().startsWith(EntryId::windowPrefix(Kind::Window, 7)));
    EXPECT_FALSE(EntryId::window(71, u"k"_s).text().startsWith(EntryId::windowPrefix(Kind::Window, 7)));
    EXPECT_TRUE(EntryId::listedWindow(7, 2).text().startsWith(EntryId::windowPrefix(Kind::ListedWindow, 7)));
    EXPECT_FALSE(EntryId::listedWindow(7, 2).text().startsWith(EntryId::windowPrefix(Kind::Window, 7)));
}

} // namespace
