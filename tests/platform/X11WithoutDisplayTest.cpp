/*
 * Covers the Linux and X11 backends where they can be tested without an X server. One test builds
 * the X11 objects over a connection that fails and asks them for answers; others check the
 * offscreen screen list, the matching of windows to desktop entries in a temporary folder, and the
 * decoding of raw property bytes. Apart from a small fixture for the desktop entries, the tests
 * build what they need themselves.
 */
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/QtScreens.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/XdgIconFiles.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11Accessibility.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11InputEvents.h"
#include "platform/x11/X11WindowServer.h"
#include "platform/x11/X11Workspace.h"
#include "support/Printers.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace deze;
using namespace deze::platform;

namespace {

// The tests run offscreen: the X11 backend must answer "not available" everywhere, never crash.
TEST(X11WithoutDisplay, EveryPartAnswersNotAvailable)
{
    // The order of these declarations matters: later objects are built from earlier ones, and C++
    // destroys them in reverse, so a dependency outlives what was built from it.
    native::SystemClock clock;
    native::QtScheduler scheduler;
    native::XdgPaths paths;
    x11::X11Connection connection;
    x11::X11Clients clients { connection };
    x11::X11Accessibility ax { clients, clock, scheduler };
    x11::X11WindowServer server { clients };
    native::XdgIconFiles iconFiles { native::IconThemes::setupFor(
        QProcessEnvironment::systemEnvironment(), {}) };
    x11::X11Workspace workspace { clients, paths, scheduler, iconFiles };
    x11::X11InputEvents input { clients };

    EXPECT_FALSE(connection.isValid());
    EXPECT_FALSE(clients.readAll());
    EXPECT_FALSE(ax.isProcessTrusted());
    // Making the element is not where the failure shows; it comes with the first attribute read,
    // as an APIDisabled error.
    const auto app = ax.applicationElement(1);
    EXPECT_EQ(ax.copyAttributeValue(app, ax::Windows).error(), AXError::APIDisabled);
    EXPECT_EQ(ax.copyMultipleAttributeValues(app, { ax::Windows }).error(), AXError::APIDisabled);
    EXPECT_EQ(
        ax.performAction(AXElement(AXElement::Kind::Window, 1, 42), ax::RaiseAction), AXError::APIDisabled);
    EXPECT_FALSE(ax.createObserver(1, {}).has_value());
    EXPECT_FALSE(server.copyWindowList(WindowListOnScreenOnly, 0));
    EXPECT_FALSE(server.managedDisplaySpaces());
    EXPECT_FALSE(server.windowsInSpace(1));
    EXPECT_FALSE(server.currentSpaceId());
    EXPECT_TRUE(workspace.runningApplications().isEmpty());
    EXPECT_FALSE(workspace.activate(1, ActivationOption::None));
    EXPECT_FALSE(workspace.terminate(1));
    EXPECT_FALSE(input.canCreateEventSource());
    EXPECT_FALSE(input.createKeyboardEvent(keys::N, true));
    // Nothing is compared for this call: it passes by returning. The pointer position then falls
    // back to a default point, (0, 0).
    input.post(SyntheticEvent {}, EventTap::Hid);
    EXPECT_EQ(input.pointerPosition(), QPointF());
}

TEST(QtScreens, ListsTheOffscreenScreenPrimaryFirst)
{
    native::QtScreens screens;
    const auto list = screens.screens();
    // Must stop the test when it fails, because first() may not be called on an empty list.
    ASSERT_FALSE(list.isEmpty());
    EXPECT_FALSE(list.first().frame.isEmpty());
    // The three rectangles nest: the frame holds the visible frame, which holds the work area. As
    // the innermost is checked for not being empty, the outer ones cannot be empty either.
    EXPECT_TRUE(list.first().frame.contains(list.first().visibleFrame));
    EXPECT_TRUE(list.first().visibleFrame.contains(list.first().workArea));
    EXPECT_FALSE(list.first().workArea.isEmpty());
    EXPECT_GT(list.first().scale, 0);
}

class DesktopEntriesTest : public ::testing::Test {
protected:
    test::TempHome home;
    // Built from home, so it has to be declared after it.
    QString folder = home.path() + QStringLiteral("/applications");

    void write(const QString& relative, const QByteArray& text)
    {
        const QString path = folder + u'/' + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // A failure here leaves only this helper; the test body goes on without the file.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }
};

TEST_F(DesktopEntriesTest, MatchesWindowsToEntriesInOrderOfEvidence)
{
    // The files are all in place before the DesktopEntries object is built, so the result does not
    // hang on when it reads the folder.
    write(QStringLiteral("org.example.Editor.desktop"),
        "[Desktop Entry]\nType=Application\nName=Editor\nIcon=editor\nExec=editor %F\n");
    write(QStringLiteral("term.desktop"),
        "[Desktop Entry]\nType=Application\nName=Term\nExec=/usr/bin/xterm -ls\nStartupWMClass=XTerm\n");
    write(QStringLiteral("vendor/tool.desktop"), "[Desktop Entry]\nType=Application\nName=Tool\nExec=tool\n");
    write(QStringLiteral("gone.desktop"),
        "[Desktop Entry]\nType=Application\nName=Gone\nHidden=true\nExec=gone\n");
    write(QStringLiteral("link.desktop"), "[Desktop Entry]\nType=Link\nName=Link\nURL=https://example.com\n");
    native::DesktopEntries entries({ folder });

    // Turns a null match into a printable text, so that a miss can be compared like an id and
    // shows up readably in a failure.
    const auto id = [](const native::DesktopEntry* e) { return e ? e->id : QStringLiteral("(none)"); };
    EXPECT_EQ(id(entries.match(QStringLiteral("org.example.Editor"), {}, {}, {})),
        QStringLiteral("org.example.Editor"));
    // Neither the id "term" nor the name "Term" equals "xterm"; the entry is found through its
    // StartupWMClass, "XTerm".
    EXPECT_EQ(
        id(entries.match({}, QStringLiteral("xterm"), QStringLiteral("xterm"), {})), QStringLiteral("term"))
        << "StartupWMClass, case-insensitively";
    EXPECT_EQ(id(entries.match({}, QStringLiteral("Vendor-Tool"), {}, {})), QStringLiteral("vendor-tool"))
        << "the id of an entry in a subfolder joins the folders with '-'";
    // No entry is called "Other", so the path decides: its last part, "editor", is the program in
    // "Exec=editor %F", although the folder is named only in the window's path.
    EXPECT_EQ(id(entries.match({}, QStringLiteral("Other"), {}, QStringLiteral("/opt/bin/editor"))),
        QStringLiteral("org.example.Editor"))
        << "by the executable's name";
    // The id fits exactly, but Hidden=true takes the entry out of matching. The link entry below
    // is likewise not found, because its type is not Application.
    EXPECT_EQ(id(entries.match({}, QStringLiteral("gone"), {}, {})), QStringLiteral("(none)"));
    EXPECT_EQ(entries.byId(QStringLiteral("link")), nullptr);
}

// Format-32 values come out whole; an empty or a text property gives none (and copies nothing).
TEST(X11Property, CardinalsAreWholeFormat32Values)
{
    const auto made = [](std::uint8_t format, QByteArray value) {
        return x11::Property { .exists = true, .type = XCB_ATOM_CARDINAL, .format = format, .value = value };
    };
    // The second value has all bits set, which shows that the full unsigned range survives.
    const std::uint32_t two[] = { 7, 0xFFFFFFFF };
    const QByteArray twoBytes(reinterpret_cast<const char*>(two), sizeof two);
    EXPECT_EQ(made(32, twoBytes).cardinals(), (std::vector<std::uint32_t> { 7, 0xFFFFFFFF }));
    // Six bytes hold one whole value of four bytes; the two left over are dropped rather than
    // padded into a second value.
    EXPECT_EQ(made(32, twoBytes.left(6)).cardinals(), (std::vector<std::uint32_t> { 7 }));
    EXPECT_TRUE(made(32, {}).cardinals().empty());
    EXPECT_EQ(made(32, {}).cardinal(), std::nullopt);
    // The same eight bytes under format 8 give no numbers: the format decides, not the length.
    EXPECT_TRUE(made(8, twoBytes).cardinals().empty());
    EXPECT_TRUE(x11::Property {}.cardinals().empty());
}

} // namespace
