/*
 * Checks moving, changing and removing entries in a tree of saved commands, over a small tree that
 * is built anew for each test. Ids are random, so the tests speak of names: id() finds the id for
 * a name and shape() writes a tree as text that shows order and nesting at once. The move tests
 * give each case its own copy, while the last test changes the tree itself step by step.
 */
#include "startmenu/commands/SavedCommandTree.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;

// A child list makes a submenu even when it is empty; without one the entry is a website.
StartMenuSavedCommand entry(const QString& name, std::optional<SavedCommandList> children = std::nullopt)
{
    return { .id = QUuid::createUuid(),
        .name = name,
        .type = children ? u"Submenu"_s : u"Website"_s,
        .children = std::move(children) };
}

// The tree as text: "a b [c d [e]]".
QString shape(const SavedCommandList& list)
{
    // An empty child list prints as "inner []" and an absent one as the bare name, so the two
    // cannot be mixed up.
    QStringList parts;
    for (const auto& c : list)
        parts << (c.children ? c.name + u" ["_s + shape(*c.children) + u']' : c.name);
    return parts.join(u' ');
}

class SavedCommandTreeTest : public ::testing::Test {
protected:
    // a, menu [b, c, inner [d]], e
    SavedCommandList list { entry(u"a"_s),
        entry(u"menu"_s,
            SavedCommandList {
                entry(u"b"_s), entry(u"c"_s), entry(u"inner"_s, SavedCommandList { entry(u"d"_s) }) }),
        entry(u"e"_s) };
    QUuid id(const QString& name) const
    {
        // The flattened list holds the top level and its children; the inner loop adds one level
        // more, without which "d" would not be found. An unknown name gives a null id.
        for (const auto& c : flattenedOneLevel(list)) {
            if (c.name == name)
                return c.id;
            if (c.children)
                for (const auto& d : *c.children)
                    if (d.name == name)
                        return d.id;
        }
        return {};
    }
};

TEST_F(SavedCommandTreeTest, MovesSwapInsideTheirLevelAndStopAtItsEnds)
{
    struct Case {
        QString name;
        int offset;
        bool moved;
        QString shape;
    };
    // A move swaps two entries and shifts none between them: "a" by 2 trades places with "e", and
    // "inner" by -2 turns b c inner into inner c b.
    const Case cases[] = {
        { u"a"_s, -1, false, u"a menu [b c inner [d]] e"_s },
        { u"e"_s, 1, false, u"a menu [b c inner [d]] e"_s },
        { u"b"_s, -1, false, u"a menu [b c inner [d]] e"_s },
        { u"d"_s, 1, false, u"a menu [b c inner [d]] e"_s },
        { u"a"_s, 2, true, u"e menu [b c inner [d]] a"_s },
        { u"inner"_s, -2, true, u"a menu [inner [d] c b] e"_s },
    };
    for (const auto& c : cases) {
        SavedCommandList copy = list;
        EXPECT_EQ(moveStartMenuCommand(id(c.name), c.offset, copy), c.moved) << c.name.toStdString();
        EXPECT_EQ(shape(copy), c.shape) << c.name.toStdString();
    }
}

TEST_F(SavedCommandTreeTest, MovingIntoGoesToTheTargetsEndOrTheTopLevel)
{
    struct Case {
        QString name;
        std::optional<QString> target;
        QString shape;
    };
    // "b" has no children before "e" goes into it and becomes a submenu. "inner" lies inside
    // "menu", so it is no target for it and "menu" ends up last at the top level; moved into
    // itself, it stays.
    const Case cases[] = {
        { u"a"_s, u"inner"_s, u"menu [b c inner [d a]] e"_s },
        { u"d"_s, std::nullopt, u"a menu [b c inner []] e d"_s },
        { u"e"_s, u"b"_s, u"a menu [b [e] c inner [d]]"_s },
        { u"menu"_s, u"inner"_s, u"a e menu [b c inner [d]]"_s },
        { u"menu"_s, u"menu"_s, u"a menu [b c inner [d]] e"_s },
    };
    for (const auto& c : cases) {
        SavedCommandList copy = list;
        const auto target = c.target ? std::optional(id(*c.target)) : std::nullopt;
        moveStartMenuCommandInto(id(c.name), target, copy);
        EXPECT_EQ(shape(copy), c.shape) << c.name.toStdString();
    }
}

TEST_F(SavedCommandTreeTest, RemoveAndUpdateReachIntoSubmenusAndReportAMissingId)
{
    EXPECT_TRUE(updateStartMenuCommand(id(u"d"_s), list, [](StartMenuSavedCommand& c) { c.name = u"D"_s; }));
    const auto removed = removeStartMenuCommand(id(u"c"_s), list);
    ASSERT_TRUE(removed);
    EXPECT_EQ(removed->name, u"c"_s);
    EXPECT_EQ(shape(list), u"a menu [b inner [D]] e"_s);
    EXPECT_FALSE(removeStartMenuCommand(QUuid::createUuid(), list));
    EXPECT_FALSE(updateStartMenuCommand(QUuid::createUuid(), list, [](StartMenuSavedCommand&) {}));
    // A submenu keeps its children and they follow it once more on their own, but "D", a level
    // deeper, gets no place of its own.
    EXPECT_EQ(shape(flattenedOneLevel(list)), u"a menu [b inner [D]] b inner [D] e"_s);
}

} // namespace
} // namespace deze::test
