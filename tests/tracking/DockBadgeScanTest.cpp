/*
 * Checks which Dock items yield a badge, in what order, how deep the walk goes and which of two
 * equal titles wins. One group of tests scans the fixture's simulated Dock with the scope taken
 * from the model; the other passes a hand-built element tree straight to the walk functions, which
 * append to a list owned by the caller. The order in which items are added matters in both,
 * because the first item with a given title is the one kept.
 */
#include "tracking/actions/DockBadgeScan.h"

#include "TrackingFixture.h"
#include "platform/DockBadges.h"

#include <map>

using namespace Qt::Literals::StringLiterals;

namespace deze::test {
namespace {

using platform::AXElement;
using platform::AXError;
using platform::AXResult;
using platform::AXValue;
namespace ax = platform::ax;

// A hand-made element tree, for shapes the simulated Dock does not have (deep nesting, folders
// that hold applications).
class FakeTree final : public platform::Accessibility {
public:
    // Children are held as ids apart from the attributes and are turned into elements only when
    // read.
    struct Node {
        QMap<QString, AXValue> attributes;
        QList<std::uint64_t> children;
    };
    // add() keeps a reference to one node while it may insert another. That is valid because
    // std::map does not move its elements on insertion.
    std::map<std::uint64_t, Node> nodes;

    static AXElement element(std::uint64_t id) { return { AXElement::Kind::Part, 1, id }; }
    // Children are listed in the order of the calls, which sets the order of the walk. A parent
    // that does not exist yet is created empty, and adding the same id twice under a parent would
    // list it twice.
    Node& add(std::uint64_t id, std::optional<std::uint64_t> parent, QMap<QString, AXValue> attributes = {})
    {
        auto& node = nodes[id];
        node.attributes = std::move(attributes);
        if (parent)
            nodes[*parent].children.append(id);
        return node;
    }
    // Gives the three attributes of a badged application item. There is no URL, so a test that
    // needs one inserts it afterwards.
    static QMap<QString, AXValue> item(const QString& title, const QString& label)
    {
        return { { ax::Subrole, QStringLiteral("AXApplicationDockItem") }, { ax::Title, title },
            { ax::StatusLabel, label } };
    }

    bool isProcessTrusted() override { return true; }
    bool isProcessTrustedWithPrompt() override { return true; }
    void setGlobalMessagingTimeout(double) override { }
    AXResult<AXValue> copyAttributeValue(const AXElement& e, const QString& attribute) override
    {
        auto it = nodes.find(e.object());
        if (it == nodes.end())
            return std::unexpected(AXError::InvalidElement);
        // A node without children falls through to the attribute map and so normally answers
        // NoValue, as a leaf, rather than an empty list.
        if (attribute == ax::Children && !it->second.children.isEmpty()) {
            platform::AXElementList list;
            for (auto child : it->second.children)
                list.append(element(child));
            return list;
        }
        if (auto v = it->second.attributes.find(attribute); v != it->second.attributes.end())
            return *v;
        return std::unexpected(AXError::NoValue);
    }
    // Batch reads fail here, so whatever a walk finds in this tree must have come through single
    // attribute reads.
    AXResult<QList<AXResult<AXValue>>> copyMultipleAttributeValues(
        const AXElement&, const QStringList&) override
    {
        return std::unexpected(AXError::Failure);
    }
    AXError setAttributeValue(const AXElement&, const QString&, const AXValue&) override
    {
        return AXError::Failure;
    }
    AXError performAction(const AXElement&, const QString&) override { return AXError::Failure; }
    AXResult<std::uint32_t> windowNumber(const AXElement&) override
    {
        return std::unexpected(AXError::Failure);
    }
    AXResult<platform::AXObserverId> createObserver(std::int32_t, platform::AXObserverCallback) override
    {
        return std::unexpected(AXError::Failure);
    }
    AXError addNotification(platform::AXObserverId, const AXElement&, const QString&) override
    {
        return AXError::Failure;
    }
    AXError removeNotification(platform::AXObserverId, const AXElement&, const QString&) override
    {
        return AXError::Failure;
    }
    void setObserverAttached(platform::AXObserverId, bool) override { }
    void destroyObserver(platform::AXObserverId) override { }
};

QStringList names(const DockBadgeList& list)
{
    QStringList out;
    for (const auto& info : list)
        out.append(info.name);
    return out;
}

class DockBadgeScanTest : public TrackingFixture {
protected:
    // The scope is read from the model on each call, so changing the setting between two scans is
    // enough to switch it.
    DockBadgeList scan()
    {
        return tracking::scanDockBadges(platform().dockBadges, model().badgeScanScope() == u"all"_s);
    }
};

TEST_F(DockBadgeScanTest, ListScopeReadsBadgedApplicationItemsOnce)
{
    desktop().addDockItem({ u"Mail"_s, QUrl::fromLocalFile(u"/Applications/Mail.app"_s), u"3"_s });
    desktop().addDockItem({ u"Notes"_s, {}, u" \n"_s }); // blank: no badge
    desktop().addDockItem({ u"Chat"_s, {}, u"1"_s }); // no URL
    desktop().addDockItem({ u"Mail"_s, QUrl::fromLocalFile(u"/Other/Mail.app"_s), u"9"_s }); // same title
    desktop().addDockItem({ u"Downloads"_s, {}, u"2"_s, u"AXFolderDockItem"_s });
    desktop().addDockItem({ u"Calendar"_s, {}, {} });

    const auto found = scan();
    // Of six items two remain: the blank label, the folder, the item without a label and the
    // second "Mail" all drop out.
    EXPECT_EQ(names(found), (QStringList { u"Mail"_s, u"Chat"_s }));
    EXPECT_EQ(found[0].url, QUrl::fromLocalFile(u"/Applications/Mail.app"_s));
    // An item without a URL reports no value, not an empty URL.
    EXPECT_FALSE(found[1].url.has_value());

    model().set(setting::badgeScanScope, u"all"_s);
    // Compares whole entries, so URLs must agree between the two scopes as well as names.
    EXPECT_EQ(scan(), found);
}

TEST_F(DockBadgeScanTest, NoDockGivesNothing)
{
    EXPECT_TRUE(scan().isEmpty());
    // A badged item is present before the Dock quits, so the empty result cannot come from an
    // empty Dock.
    desktop().addDockItem({ u"Mail"_s, {}, u"3"_s });
    desktop().quitApplication(desktop().dockPid());
    EXPECT_TRUE(scan().isEmpty());
}

TEST(DockItemBadgesWalk, StopsBelowDepthFourAndWalksIntoOtherItems)
{
    FakeTree tree;
    tree.add(0, std::nullopt);
    // A folder item (not an application) whose child is a badged application item.
    tree.add(1, 0,
        { { ax::Subrole, u"AXFolderDockItem"_s }, { ax::Title, u"Stack"_s }, { ax::StatusLabel, u"5"_s } });
    // Lies at depth 2, yet is met before the item of the same title at depth 1 below, because the
    // walk finishes one branch before starting the next.
    tree.add(2, 1, FakeTree::item(u"Inside"_s, u"1"_s));
    // A chain down to depth 5.
    tree.add(10, 0);
    // The root counts as depth 0 and node 10 as depth 1, so nodes 12, 13 and 14 lie at depths 3, 4
    // and 5. The walk also passes through application items, as 13 is a child of 12.
    tree.add(11, 10);
    tree.add(12, 11, FakeTree::item(u"AtThree"_s, u"1"_s));
    tree.add(13, 12, FakeTree::item(u"AtFour"_s, u"2"_s));
    tree.add(14, 13, FakeTree::item(u"AtFive"_s, u"3"_s));
    // Duplicate title deeper in the walk: the first one met wins.
    tree.add(20, 0, FakeTree::item(u"Inside"_s, u"7"_s));
    // Only the later duplicate has a URL, which lets the check on the first result tell which of
    // the two was kept.
    tree.nodes[20].attributes.insert(ax::Url, QUrl(u"file:///second"_s));
    // A wrongly typed label is no label.
    tree.add(21, 0,
        { { ax::Subrole, u"AXApplicationDockItem"_s }, { ax::Title, u"Typed"_s },
            { ax::StatusLabel, std::int64_t(4) } });

    DockBadgeList found;
    tracking::scanDockItemBadges(tree, FakeTree::element(0), found, 0);
    EXPECT_EQ(names(found), (QStringList { u"Inside"_s, u"AtThree"_s, u"AtFour"_s }));
    EXPECT_FALSE(found[0].url.has_value());

    // The list scope reads only lists' items: nothing here is a list.
    DockBadgeList fromLists;
    tracking::scanDockListBadges(tree, FakeTree::element(0), fromLists);
    EXPECT_TRUE(fromLists.isEmpty());
}

} // namespace
} // namespace deze::test
