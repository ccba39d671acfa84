/*
 * Checks how an argument list becomes a CommandLine value: flags, package paths, hand-off values,
 * unknown options and problems. The helper parse puts a program path first and resolves against a
 * fixed folder, so each test writes just what a user would type and reads the fields of the
 * result. Malformed hand-offs run as a parameterised suite, in which each row names the values and
 * a part of the problem text. The last test calls parseProcessId directly for the limits of the
 * number itself.
 */
#include "app/CommandLine.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

using deze::app::CommandLine;
using deze::app::parseProcessId;

namespace {

// Relative package names are joined to this folder, so "Sleek.qpak" is expected back as
// "/home/ann/Downloads/Sleek.qpak".
const QString cwd = QStringLiteral("/home/ann/Downloads");

// Puts a program path in front, giving the list the shape a program receives. The list is taken by
// value, so a caller's own list, such as a table row printed after a failure, stays without that
// entry.
CommandLine parse(QStringList arguments)
{
    arguments.prepend(QStringLiteral("/opt/deze/bin/deze"));
    return CommandLine::parse(arguments, cwd);
}

TEST(CommandLine, ReadsEveryFlagAndPackage)
{
    const auto line = parse({ QStringLiteral("--unreglogin"),
        QStringLiteral("--deze-legacy-permission-reset"), QStringLiteral("Sleek.qpak"),
        QStringLiteral("/tmp/Other.QPAK"), QStringLiteral("--deze-install-handoff"), QStringLiteral("4711"),
        QStringLiteral("/home/ann/Deze") });
    EXPECT_TRUE(line.unregisterLogin);
    EXPECT_TRUE(line.legacyPermissionReset);
    // An assertion rather than an expectation, because the next two lines read through the
    // optional.
    ASSERT_TRUE(line.installHandOff.has_value());
    EXPECT_EQ(line.installHandOff->processId, 4711);
    EXPECT_EQ(line.installHandOff->bundlePath, QStringLiteral("/home/ann/Deze"));
    // The paths keep the order of the command line. The relative name gains the folder, the
    // absolute one stays as written, and ".QPAK" counts as a package, so the suffix is matched
    // without regard to case.
    EXPECT_EQ(line.packagePaths,
        (QStringList {
            QStringLiteral("/home/ann/Downloads/Sleek.qpak"), QStringLiteral("/tmp/Other.QPAK") }));
    EXPECT_TRUE(line.problems.isEmpty()) << line.problems.join(u'\n').toStdString();
}

TEST(CommandLine, KeepsUnknownOptionsAndIgnoresOtherFiles)
{
    const auto line = parse({ QStringLiteral("--verbose"), QStringLiteral("-x"), QStringLiteral("notes.txt"),
        QStringLiteral("a.qpak"), QStringLiteral("./a.qpak") });
    EXPECT_FALSE(line.unregisterLogin);
    EXPECT_FALSE(line.installHandOff.has_value());
    // "a.qpak" and "./a.qpak" both become "/home/ann/Downloads/a.qpak", so the comparison has to
    // come after the path is cleaned. "notes.txt" is dropped without a problem being noted.
    EXPECT_EQ(line.packagePaths, QStringList { QStringLiteral("/home/ann/Downloads/a.qpak") })
        << "duplicates merge";
    EXPECT_EQ(line.unknownOptions, (QStringList { QStringLiteral("--verbose"), QStringLiteral("-x") }));
    EXPECT_TRUE(line.problems.isEmpty());
    EXPECT_EQ(CommandLine::unknownOptionText(QStringLiteral("deze"), QStringLiteral("--bogus")),
        QStringLiteral("deze: unknown option \u2018--bogus\u2019\n"));
}

// Qt's own options, with their values, are Qt's: none is unknown, and no value is read as a package.
TEST(CommandLine, QtsOwnOptionsAndTheirValuesAreLeftToQt)
{
    // Each row pairs arguments with the unknown options and packages expected from them.
    // "--platform x.qpak" yields no package because x.qpak is the option's value, while
    // "-platform=xcb y.qpak" carries its value within and leaves y.qpak free. "-reverse" takes no
    // value, so z.qpak after it is a package.
    const struct {
        QStringList arguments;
        QStringList unknown;
        QStringList packages;
    } cases[] = {
        { { QStringLiteral("-platform"), QStringLiteral("offscreen") }, {}, {} },
        { { QStringLiteral("--platform"), QStringLiteral("x.qpak") }, {}, {} },
        { { QStringLiteral("-platform=xcb"), QStringLiteral("y.qpak") }, {},
            { QStringLiteral("/home/ann/Downloads/y.qpak") } },
        { { QStringLiteral("-display"), QStringLiteral(":1"), QStringLiteral("-reverse") }, {}, {} },
        { { QStringLiteral("-reverse"), QStringLiteral("z.qpak") }, {},
            { QStringLiteral("/home/ann/Downloads/z.qpak") } },
        { { QStringLiteral("--bogus") }, { QStringLiteral("--bogus") }, {} },
        { { QStringLiteral("-platformx") }, { QStringLiteral("-platformx") }, {} },
        // A lone "-" is no option.
        { { QStringLiteral("-") }, {}, {} },
        // "--" ends the options: what follows is a file, whatever its name.
        { { QStringLiteral("-reverse"), QStringLiteral("--"), QStringLiteral("-odd.qpak"),
              QStringLiteral("--bogus"), QStringLiteral("--") },
            {}, { QStringLiteral("/home/ann/Downloads/-odd.qpak") } },
    };
    for (const auto& c : cases) {
        const auto line = parse(c.arguments);
        EXPECT_EQ(line.unknownOptions, c.unknown) << c.arguments.join(u' ').toStdString();
        EXPECT_EQ(line.packagePaths, c.packages) << c.arguments.join(u' ').toStdString();
    }
}

TEST(CommandLine, HelpAndVersionAreAskedForAndDescribed)
{
    EXPECT_TRUE(parse({ QStringLiteral("--help") }).showHelp);
    EXPECT_TRUE(parse({ QStringLiteral("-h") }).showHelp);
    EXPECT_TRUE(parse({ QStringLiteral("--version") }).showVersion);
    const auto plain = parse({ QStringLiteral("a.qpak") });
    EXPECT_FALSE(plain.showHelp || plain.showVersion);

    const QString help = CommandLine::helpText(QStringLiteral("deze"));
    EXPECT_TRUE(help.startsWith(QStringLiteral("Usage: deze ")));
    for (const char* flag :
        { "--unreglogin", "--deze-install-handoff", "--deze-legacy-permission-reset", "--help", "--version" })
        EXPECT_TRUE(help.contains(QString::fromLatin1(flag))) << flag;
    EXPECT_TRUE(CommandLine::versionText().startsWith(QStringLiteral("Deze ")));
    EXPECT_TRUE(CommandLine::versionText().endsWith(u'\n'));
}

TEST(CommandLine, HandOffValuesAreNeverReadAsPackages)
{
    const auto line = parse({ QStringLiteral("--deze-install-handoff"), QStringLiteral("12"),
        QStringLiteral("/media/Deze.qpak") });
    // The path ends in ".qpak" on purpose: a parser that looked at suffixes before taking the two
    // hand-off values would list it as a package.
    ASSERT_TRUE(line.installHandOff.has_value());
    EXPECT_TRUE(line.packagePaths.isEmpty());
}

// One malformed hand-off: the values that follow the flag and a fragment that the problem text
// must contain, not the whole message.
struct BadHandOff {
    const char* name;
    QStringList values;
    const char* problem;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const BadHandOff& c, std::ostream* os)
{
    *os << c.name;
}

class CommandLineBadHandOff : public ::testing::TestWithParam<BadHandOff> { };

TEST_P(CommandLineBadHandOff, IsIgnoredWithAClearProblem)
{
    QStringList arguments { QStringLiteral("--deze-install-handoff") };
    arguments << GetParam().values;
    const auto line = parse(arguments);
    EXPECT_FALSE(line.installHandOff.has_value());
    // Exactly one problem is expected per bad hand-off. The assertion also guards front(), which
    // must not be called on an empty list.
    ASSERT_EQ(line.problems.size(), 1);
    EXPECT_TRUE(line.problems.front().contains(QString::fromUtf8(GetParam().problem)))
        << line.problems.front().toStdString();
}

// The lambda turns each row's name into the test's suffix, so names must be unique and hold
// nothing but letters, digits and underscores. "NoPath" lacks the second value, while "EmptyPath"
// has one that is empty; they are expected to give different problems.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineBadHandOff,
    ::testing::Values(
        BadHandOff { "NoValues", {}, "needs the installing copy's process identifier and path" },
        BadHandOff {
            "NoPath", { QStringLiteral("42") }, "needs the installing copy's process identifier and path" },
        BadHandOff { "NotANumber", { QStringLiteral("abc"), QStringLiteral("/x") },
            "\"abc\" is not a process identifier" },
        BadHandOff {
            "Zero", { QStringLiteral("0"), QStringLiteral("/x") }, "\"0\" is not a process identifier" },
        BadHandOff { "Negative", { QStringLiteral("-5"), QStringLiteral("/x") },
            "\"-5\" is not a process identifier" },
        BadHandOff { "EmptyPath", { QStringLiteral("42"), QString() }, "path is empty" }),
    [](const auto& test) { return std::string(test.param.name); });

TEST(ProcessId, AcceptsSignedDecimalsThatFit)
{
    struct Case {
        const char* text;
        std::optional<qint32> expected;
    };
    // 2147483647 is the largest qint32 and is accepted; one more gives no value instead of
    // wrapping round. A leading plus is allowed before digits but not alone, and a leading space
    // is not trimmed.
    const Case cases[] = {
        { "1", 1 }, { "+77", 77 }, { "2147483647", 2147483647 }, { "2147483648", std::nullopt },
        { "99999999999999999999", std::nullopt }, { "-1", std::nullopt }, { "0", std::nullopt },
        { "", std::nullopt }, { "+", std::nullopt }, { "12a", std::nullopt }, { " 12", std::nullopt },
        { "١٢", std::nullopt }, // other digits than ASCII ones
    };
    // The texts are decoded as UTF-8 so that the last row really arrives as non-ASCII digits.
    for (const auto& c : cases)
        EXPECT_EQ(parseProcessId(QString::fromUtf8(c.text)), c.expected) << c.text;
}

} // namespace
