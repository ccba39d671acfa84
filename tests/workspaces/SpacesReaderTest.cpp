/*
 * Checks how the window server's description of displays and their Spaces is turned into the list
 * of workspaces. Each test writes an answer into a scripted server, lets the reader read it and
 * compares names, ids and flags. Process names come from the simulated desktop, which the reader
 * uses when a full-screen Space has no tiles to name it. The reader keeps "no usable answer" apart
 * from "no Spaces".
 */
#include "workspaces/WorkspacesFixture.h"

#include "workspaces/spaces/ManagedSpacesReader.h"

using namespace deze;
using namespace deze::test;
using namespace deze::platform;

namespace {

// A window server that answers the Spaces a test wrote.
class ScriptedSpaces final : public WindowServer {
public:
    // Handed out unchanged on every read, so a test can replace it between reads. While it is
    // unset, the server reports no answer.
    std::optional<QList<DisplaySpaces>> answer;
    std::optional<QList<WindowInfo>> copyWindowList(std::uint32_t, std::uint32_t) override
    {
        return QList<WindowInfo> {};
    }
    std::optional<QList<std::uint32_t>> windowsInSpace(std::uint64_t) override { return std::nullopt; }
    std::optional<QList<DisplaySpaces>> managedDisplaySpaces() override { return answer; }
    std::optional<std::uint64_t> currentSpaceId() override { return std::nullopt; }
};

// The one id fills both number fields and the uuid, so id 5 also gives "uuid-5". Tests that need
// them to differ change the fields afterwards.
SpaceInfo desktopSpace(std::uint64_t id, std::optional<QString> name = std::nullopt)
{
    SpaceInfo s;
    s.type = 0;
    s.id64 = id;
    s.managedSpaceId = id;
    s.uuid = u"uuid-%1"_s.arg(id);
    s.nameUpper = name;
    return s;
}

// Starts as a desktop and then changes the type. The tile list is always set, so without names it
// is empty, not absent.
SpaceInfo fullScreenSpace(
    std::uint64_t id, QStringList tileNames, std::optional<std::int32_t> pid = std::nullopt)
{
    SpaceInfo s = desktopSpace(id);
    s.type = 4;
    QList<SpaceTile> tiles;
    for (const auto& n : tileNames)
        tiles.append(SpaceTile { .appName = n });
    s.tiles = tiles;
    s.pid = pid;
    return s;
}

// A current id of 0 means no marker. Any other id goes into both numbers of the marker and leaves
// its uuid unset, so matching goes by number.
DisplaySpaces display(std::optional<QString> identifier, QList<SpaceInfo> spaces, std::uint64_t current = 0)
{
    DisplaySpaces d;
    d.displayIdentifier = identifier;
    d.spaces = spaces;
    if (current)
        d.currentSpace = CurrentSpaceMarker { current, current, std::nullopt };
    return d;
}

class SpacesReader : public WorkspacesFixture {
protected:
    ScriptedSpaces server;
    // Declared after the server because members are built in that order and the reader is
    // constructed with it.
    workspaces::ManagedSpacesReader reader { server, sim.desktop.workspace() };

    // Packs each workspace into one string, with "*" for the current one and "(fs)" for one that
    // is not a desktop. It needs a read that gives a list, so tests of absent answers call the
    // reader directly.
    QStringList names()
    {
        QStringList list;
        const auto read = reader.readManagedWorkspaceTasks().value();
        for (const auto& t : read)
            list.append(
                t.name + (t.isCurrent ? u"*"_s : QString()) + (t.isDesktopSpace ? QString() : u"(fs)"_s));
        return list;
    }
};

TEST_F(SpacesReader, OnlyTheMainDisplayOrElseTheFirstIsRead)
{
    // The display called "Main" stands second, so picking simply the first would give "Left".
    server.answer = QList<DisplaySpaces> { display(u"Side"_s, { desktopSpace(1, u"Left"_s) }),
        display(u"Main"_s, { desktopSpace(2, u"Right"_s) }) };
    const auto list = reader.readManagedWorkspaceTasks().value();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list.first().name, u"Right"_s);
    EXPECT_EQ(list.first().displayIdentifier, u"Main"_s);

    server.answer = QList<DisplaySpaces> { display(u"A"_s, { desktopSpace(1, u"Left"_s) }),
        display(u"B"_s, { desktopSpace(2, u"Right"_s) }) };
    EXPECT_EQ(names(), QStringList { u"Left"_s });
    // A display without an identifier is reported as "Main".
    server.answer = QList<DisplaySpaces> { display(std::nullopt, { desktopSpace(1) }) };
    EXPECT_EQ(reader.readManagedWorkspaceTasks()->first().displayIdentifier, u"Main"_s);
}

TEST_F(SpacesReader, GeneratedDesktopNamesCountOnlyUnnamedDesktops)
{
    // The second desktop has a name, which is trimmed and uses up no number, so the third becomes
    // "Desktop 2". A name of only spaces counts as none, which makes the fourth "Desktop 3".
    server.answer = QList<DisplaySpaces> { display(u"Main"_s,
        { desktopSpace(1), desktopSpace(2, u"  Work \n"_s), desktopSpace(3), desktopSpace(4, u"  "_s) }, 3) };
    EXPECT_EQ(names(), (QStringList { u"Desktop 1"_s, u"Work"_s, u"Desktop 2*"_s, u"Desktop 3"_s }));
}

TEST_F(SpacesReader, SkipsOtherTypesAndTakesMissingTypeAsDesktop)
{
    auto odd = desktopSpace(2, u"Odd"_s);
    odd.type = 2;
    auto untyped = desktopSpace(3, u"Plain"_s);
    untyped.type.reset();
    server.answer = QList<DisplaySpaces> { display(u"Main"_s, { desktopSpace(1, u"One"_s), odd, untyped }) };
    EXPECT_EQ(names(), (QStringList { u"One"_s, u"Plain"_s }));
}

TEST_F(SpacesReader, FullScreenNamesComeFromTilesThenTheProcessElseFullScreen)
{
    auto& notes = desktop().addApplication(u"com.apple.Notes"_s, u"Notes"_s);
    // Tile names are trimmed, repeats and empty names are dropped and the rest joined: four tiles
    // give "Safari + Notes". The second Space has no tiles and takes the name of its process. The
    // third has a process nobody knows and gets the general name.
    server.answer = QList<DisplaySpaces> { display(u"Main"_s,
        { fullScreenSpace(1, { u"Safari"_s, u" Safari"_s, u"Notes"_s, u""_s }),
            fullScreenSpace(2, {}, notes.pid), fullScreenSpace(3, {}, 99999) }) };
    EXPECT_EQ(names(), (QStringList { u"Safari + Notes(fs)"_s, u"Notes(fs)"_s, u"Full Screen(fs)"_s }));
}

TEST_F(SpacesReader, IdentityNumbersAndCurrentMarker)
{
    SpaceInfo blank;
    blank.type = 0;
    // Zero does not count as an id and a blank uuid does not count as a uuid, so both the id
    // "msid:12" and the space number come from managedSpaceId.
    blank.id64 = 0;
    blank.managedSpaceId = 12;
    blank.uuid = u"  "_s;
    SpaceInfo byUuid = desktopSpace(5);
    DisplaySpaces d = display(u"Main"_s, { blank, byUuid });
    // The numbers 77 and 78 match no Space, so only the uuid, once trimmed, can make the second
    // one current.
    d.currentSpace = CurrentSpaceMarker { 77, 78, u" uuid-5 "_s };
    server.answer = QList<DisplaySpaces> { d };
    auto list = reader.readManagedWorkspaceTasks().value();
    EXPECT_EQ(list.at(0).id, u"msid:12"_s);
    EXPECT_EQ(list.at(0).spaceID, 12u);
    EXPECT_FALSE(list.at(0).isCurrent);
    EXPECT_TRUE(list.at(1).isCurrent);

    // Without a uuid, either number of the marker matches.
    d.currentSpace = CurrentSpaceMarker { std::nullopt, 12, std::nullopt };
    server.answer = QList<DisplaySpaces> { d };
    list = reader.readManagedWorkspaceTasks().value();
    EXPECT_TRUE(list.at(0).isCurrent);
    EXPECT_FALSE(list.at(1).isCurrent);
}

TEST_F(SpacesReader, AbsentAndEmptyAnswersDiffer)
{
    server.answer = std::nullopt;
    EXPECT_FALSE(reader.readManagedWorkspaceTasks());
    server.answer = QList<DisplaySpaces> {};
    EXPECT_FALSE(reader.readManagedWorkspaceTasks());
    // A display whose list of Spaces is absent gives no result, while the one below, whose list is
    // present but empty, gives an empty result.
    DisplaySpaces noSpaces;
    noSpaces.displayIdentifier = u"Main"_s;
    server.answer = QList<DisplaySpaces> { noSpaces };
    EXPECT_FALSE(reader.readManagedWorkspaceTasks());
    server.answer = QList<DisplaySpaces> { display(u"Main"_s, {}) };
    ASSERT_TRUE(reader.readManagedWorkspaceTasks());
    EXPECT_TRUE(reader.readManagedWorkspaceTasks()->isEmpty());
}

TEST_F(SpacesReader, TileTest)
{
    // A tile entry needs a process and either one of the two window numbers; a window number or a
    // process alone is not enough.
    EXPECT_TRUE(
        workspaces::ManagedSpacesReader::isFullScreenTileEntry(SpaceTile { .pid = 3, .tileWindowId = 9 }));
    EXPECT_TRUE(workspaces::ManagedSpacesReader::isFullScreenTileEntry(SpaceTile { .pid = 3, .fsWid = 9 }));
    EXPECT_FALSE(workspaces::ManagedSpacesReader::isFullScreenTileEntry(SpaceTile { .tileWindowId = 9 }));
    EXPECT_FALSE(workspaces::ManagedSpacesReader::isFullScreenTileEntry(SpaceTile { .pid = 3 }));
}

} // namespace
