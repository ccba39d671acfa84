#include "startmenu/commands/UrlSchemeDiscovery.h"

#include "platform/linux/QtProcesses.h"
#include "platform/sim/SimInstalledApplications.h"

#include "support/SimFixture.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;

// Declared schemes are trimmed, kept in their case and sorted with case ignored, the two forms
// of a case-only pair next to each other; an empty one is dropped.
TEST(UrlSchemeDiscovery, SchemesAreTrimmedDistinctAndSortedIgnoringCase)
{
    sim::SimInstalledApplications applications;
    applications.urlSchemes = { u"zoommtg"_s, u" MyApp "_s, u"myapp"_s, u"  "_s, u"Bear"_s, u"mailto"_s, u"myapp "_s };
    const QStringList schemes = installedURLSchemes(applications);
    ASSERT_EQ(schemes.size(), 5);
    EXPECT_EQ(schemes.at(0), u"Bear"_s);
    EXPECT_EQ(schemes.at(1), u"mailto"_s);
    EXPECT_EQ(QSet<QString>({ schemes.at(2), schemes.at(3) }), QSet<QString>({ u"MyApp"_s, u"myapp"_s }));
    EXPECT_EQ(schemes.at(4), u"zoommtg"_s);
}

class ShortcutNamesTest : public SimFixture { };

// The names as printed, empty lines dropped; a tool that is missing, prints no UTF-8 or runs
// past the ten-second limit gives none. Its errors are never captured.
TEST_F(ShortcutNamesTest, NamesAsPrintedAndNoneForAFailingTool)
{
    struct Case {
        const char* what;
        std::optional<sim::ScriptedProcesses::Reply> reply; // none: not installed
        QStringList names;
    };
    using Status = platform::ProcessResult::Status;
    const auto exited = [](QByteArray output, platform::Duration takes = {}) {
        return sim::ScriptedProcesses::Reply {
            { .status = Status::Exited, .exitCode = 1, .standardOutput = std::move(output) }, takes
        };
    };
    const Case cases[] = {
        { "printed", exited("Morning\n\n Trimmed? no \nLast"), { u"Morning"_s, u" Trimmed? no "_s, u"Last"_s } },
        { "missing", std::nullopt, {} },
        { "not UTF-8", exited("Caf\xe9\n"), {} },
        { "hangs", exited("Late\n", platform::seconds(11)), {} },
    };
    for (const auto& c : cases) {
        sim::ScriptedProcesses processes(platform().scheduler);
        if (c.reply)
            processes.on(shortcutsProgram, [reply = *c.reply](const platform::ProcessRequest&) { return reply; });
        EXPECT_EQ(shortcutsAppShortcutNames(processes), c.names) << c.what;
        if (!c.reply)
            continue;
        ASSERT_EQ(processes.requests().size(), 1u) << c.what;
        EXPECT_EQ(processes.requests()[0].arguments, QStringList { u"list"_s });
        EXPECT_EQ(processes.requests()[0].timeout, shortcutsListLimit);
        EXPECT_FALSE(processes.requests()[0].captureStandardError);
    }
}

// Far more output than a pipe holds is read while the tool runs, so the tool ends and every
// line arrives.
TEST_F(ShortcutNamesTest, OutputLargerThanAPipeIsReadWhileTheToolRuns)
{
    const QString tool = home.path() + u"/shortcuts"_s;
    QFile script(tool);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nseq 1 50000\necho oops >&2\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    native::QtProcesses processes;
    const QStringList names = shortcutsAppShortcutNames(processes, tool);
    ASSERT_EQ(names.size(), 50000);
    EXPECT_EQ(names.front(), u"1"_s);
    EXPECT_EQ(names.back(), u"50000"_s);
}

} // namespace
} // namespace deze::test
