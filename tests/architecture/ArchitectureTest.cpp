/*
 * Runs IncludeGraph over two kinds of tree. The real sources at DEZE_SOURCE_DIR must give no cycle
 * and no rank violation, while small trees written below the temp directory hold known offences
 * that must be reported by name. The second kind shows that an empty answer for the real tree
 * means something, since the same code does find the planted cases. Each planted tree is changed
 * in steps and read again after each step, because a graph is a snapshot of the files at the time
 * of the read.
 */
#include "IncludeGraph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace deze::architecture {
namespace {

namespace fs = std::filesystem;

TEST(Architecture, TopFoldersOfTheSourceTreeIncludeEachOtherOneWayOnly)
{
    const auto cycles = IncludeGraph::read(DEZE_SOURCE_DIR).cycles();
    // The findings are joined into one text so that a failing run prints them all, not just that
    // the list was not empty.
    std::string report;
    for (const auto& cycle : cycles)
        report += cycle + "\n";
    EXPECT_TRUE(cycles.empty()) << report;
}

TEST(Architecture, TheCheckNamesACycleWithTheIncludesThatCloseIt)
{
    // The process id keeps two runs at the same time out of each other's tree.
    const fs::path root = fs::temp_directory_path() / ("deze-architecture-" + std::to_string(::getpid()));
    // A failed ASSERT leaves the test before its last line, so a tree may remain from an earlier
    // run with the same id.
    fs::remove_all(root);
    // An output stream creates no folders, hence the create_directories. Writing a path again
    // replaces its text, which the later steps use to change an edge. The stream is a temporary,
    // so the text is on disk when the statement ends.
    const auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    write("model/Model.h", "#pragma once\n");
    // Together with Composition.cpp this gives tracking -> app and app -> tracking. model is only
    // included and includes nothing, so it stays out of the cycle.
    write("tracking/Tracking.h", "#include \"model/Model.h\"\n#include \"app/Alerts.h\"\n");
    write("app/Alerts.h", "#pragma once\n");
    write("app/Composition.cpp", "#include \"tracking/Tracking.h\"\n");
    write("platform/x11/A.cpp", "#include \"platform/linux/B.h\"\n#include \"platform/Interface.h\"\n");
    write("platform/linux/B.h", "#pragma once\n");
    write("platform/Interface.h", "#include <vector>\n");

    auto cycles = IncludeGraph::read(root).cycles();
    // An ASSERT, since the next lines index cycles[0].
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_NE(cycles[0].find("cycle: app tracking"), std::string::npos) << cycles[0];
    EXPECT_NE(cycles[0].find("tracking/Tracking.h -> app/Alerts.h"), std::string::npos) << cycles[0];

    // A backend that includes another one way, and one folder inside a subsystem, close nothing.
    write("app/Alerts.h", "#include \"tracking/refresh/Refresh.h\"\n");
    write("tracking/refresh/Refresh.h", "#pragma once\n");
    // Without the include of app/Alerts.h only app -> tracking is left.
    write("tracking/Tracking.h", "#include \"model/Model.h\"\n");
    EXPECT_TRUE(IncludeGraph::read(root).cycles().empty());

    // A.cpp already includes linux/B.h, so this include closes the loop between the two backends.
    // A.h has to exist before the read, which drops includes whose target is not on disk.
    write("platform/linux/B.h", "#include \"platform/x11/A.h\"\n");
    write("platform/x11/A.h", "#pragma once\n");
    cycles = IncludeGraph::read(root).cycles();
    ASSERT_EQ(cycles.size(), 1u);
    EXPECT_NE(cycles[0].find("cycle: platform/linux platform/x11"), std::string::npos) << cycles[0];
    fs::remove_all(root);
}

TEST(Architecture, EveryFileIncludesOnlyItsOwnFolderAndFoldersRankedBelowIt)
{
    // Stricter than the cycle test: a single include between folders of equal rank fails here even
    // if nothing points back.
    const auto violations = IncludeGraph::read(DEZE_SOURCE_DIR).rankViolations();
    std::string report;
    for (const auto& violation : violations)
        report += violation + "\n";
    EXPECT_TRUE(violations.empty()) << report;
}

TEST(Architecture, TheRankCheckNamesASidewaysAndAnUpwardInclude)
{
    const fs::path root = fs::temp_directory_path() / ("deze-ranks-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const auto write = [&](const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
    };
    // Sideways: the Start Menu and the taskbar share a rank. Upward: shell ranks below tracking.
    write("startmenu/views/Row.cpp",
        "#include \"taskbar/view/Palette.h\"\n#include \"appearance/Palette.h\"\n");
    write("taskbar/view/Palette.h", "#include \"appearance/Palette.h\"\n");
    write("appearance/Palette.h", "#include \"shell/Alerts.h\"\n");
    write("shell/Alerts.h", "#include \"tracking/Tracking.h\"\n#include \"model/Model.h\"\n");
    // BuildConfig.h has no slash in its name, so the read passes over it and no edge arises.
    write("tracking/Tracking.h", "#include \"model/Model.h\"\n#include \"BuildConfig.h\"\n");
    write("model/Model.h", "#include \"platform/Interface.h\"\n");
    // Downward all the way: the top of the tree, the composition, the panels, the backends (one
    // folder for the ranks) and a generated header.
    write("BuildConfig.h.in", "#define DEZE_VERSION \"@PROJECT_VERSION@\"\n");
    write("main.cpp", "#include \"app/Composition.h\"\n#include \"BuildConfig.h\"\n");
    write("app/Composition.h", "#include \"panels/Panels.h\"\n#include \"platform/x11/X11.h\"\n");
    write("panels/Panels.h", "#include \"taskbar/view/Palette.h\"\n#include \"startmenu/views/Row.h\"\n");
    write("startmenu/views/Row.h", "#pragma once\n");
    write("platform/x11/X11.h", "#include \"platform/linux/Linux.h\"\n#include \"platform/Interface.h\"\n");
    write("platform/linux/Linux.h", "#pragma once\n");
    write("platform/Interface.h", "#pragma once\n");

    const std::vector<std::string> expected {
        "shell/Alerts.h -> tracking/Tracking.h: upward, tracking ranks above shell",
        "startmenu/views/Row.cpp -> taskbar/view/Palette.h: sideways, taskbar ranks with startmenu",
    };
    auto violations = IncludeGraph::read(root).rankViolations();
    // Sorted so that the comparison does not depend on the order in which the graph lists its
    // edges.
    std::sort(violations.begin(), violations.end());
    EXPECT_EQ(violations, expected);

    // A folder the ranks do not know is named too.
    write("gadgets/Gadget.cpp", "#include \"model/Model.h\"\n");
    violations = IncludeGraph::read(root).rankViolations();
    // The two violations from before plus the one from gadgets.
    EXPECT_EQ(violations.size(), 3u);
    EXPECT_NE(std::find(violations.begin(), violations.end(),
                  "gadgets/Gadget.cpp -> model/Model.h: gadgets has no rank"),
        violations.end());
    fs::remove_all(root);
}

TEST(Architecture, UnitsKeepThePlatformBackendsApart)
{
    EXPECT_EQ(IncludeGraph::unitOf("tracking/refresh/RefreshRunner.h"), "tracking");
    EXPECT_EQ(IncludeGraph::unitOf("platform/x11/X11Clients.cpp"), "platform/x11");
    // There is no second slash, so the interfaces directly in platform/ form a unit apart from
    // each backend.
    EXPECT_EQ(IncludeGraph::unitOf("platform/Accessibility.h"), "platform");
    EXPECT_EQ(IncludeGraph::unitOf("main.cpp"), "(top)");
}

} // namespace
} // namespace deze::architecture
