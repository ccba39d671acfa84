#include "e2e/X11Desktop.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The copy built beside the plain binary, laid out as an installed one.
QString builtBundle()
{
    return QDir::cleanPath(QFileInfo(QStringLiteral(DEZE_BINARY)).absolutePath() + u"/../Deze.app"_s);
}

// The program, or a copy of its bundle, writing its output into the home's log.
class Program {
public:
    explicit Program(const QString& executable, const QStringList& arguments = {})
    {
        process_.setProcessChannelMode(QProcess::MergedChannels);
        process_.setStandardOutputFile(QDir::homePath() + u"/program.log"_s);
        process_.start(executable, arguments);
        process_.waitForStarted(10000);
    }
    ~Program()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished(5000);
        }
    }
    QProcess& process() { return process_; }
    static QString log()
    {
        QFile file(QDir::homePath() + u"/program.log"_s);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private:
    QProcess process_;
};

// How a case brings its window up: the program started with what it needs, and what opens the
// window once its taskbar is there.
struct SignalCase {
    const char* name;
    // What the title of the window open when the signal comes holds.
    QString window;
    std::function<std::unique_ptr<Program>()> start;
};

// The copy of the bundle in ~/Applications with no install record: the "Deze Installation" window.
std::unique_ptr<Program> installationWindow()
{
    const QString installed = QDir::homePath() + u"/Applications/Deze.app"_s;
    QDir().mkpath(QFileInfo(installed).path());
    if (QProcess::execute(u"cp"_s, { u"-a"_s, u"--"_s, builtBundle(), installed }) != 0)
        return nullptr;
    return std::make_unique<Program>(installed + u"/Contents/MacOS/deze"_s);
}

// A set-up left pending, as after an install: "Enable Deze Features".
std::unique_ptr<Program> permissionWindow()
{
    if (!writeSettings(
            { { u"autoHideEnabled"_s, u"<false/>"_s }, { u"dezePermissionSetupPending"_s, u"<true/>"_s } }))
        return nullptr;
    return std::make_unique<Program>(QStringLiteral(DEZE_BINARY));
}

// A package on the command line: the question before its import.
std::unique_ptr<Program> importQuestion()
{
    keepTaskbarShown();
    const QString stage = QDir::homePath() + u"/stage"_s;
    QDir().mkpath(stage);
    QFile text(stage + u"/deze_icon_pack.txt"_s);
    if (!text.open(QIODevice::WriteOnly))
        return nullptr;
    text.write("Deze Preset\nName: Night\n");
    text.close();
    const QString package = QDir::homePath() + u"/Night.qpak"_s;
    tool(u"zip"_s, { u"-q"_s, u"-X"_s, u"-j"_s, package, stage + u"/deze_icon_pack.txt"_s });
    return std::make_unique<Program>(QStringLiteral(DEZE_BINARY), QStringList { package });
}

// The Settings window, from the start button's menu of a bottom bar.
std::unique_ptr<Program> settingsWindow()
{
    keepTaskbarShown("<key>taskbarLocation</key><string>bottomL</string>");
    auto program = std::make_unique<Program>(QStringLiteral(DEZE_BINARY));
    if (!waitUntil([] { return windowTitled(u"Deze"_s).has_value(); }, 30s))
        return program;
    pause(1500ms);
    clickAt({ 20, 783 }, 3);
    pause(600ms);
    tool(u"xdotool"_s, { u"key"_s, u"Down"_s });
    tool(u"xdotool"_s, { u"key"_s, u"Return"_s });
    return program;
}

// A window whose title holds `text` is on the screen.
bool shown(const QString& text)
{
    return !tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--name"_s, text }).trimmed().isEmpty();
}

void PrintTo(const SignalCase& c, std::ostream* out)
{
    *out << c.name;
}

std::string caseName(const ::testing::TestParamInfo<SignalCase>& param)
{
    return param.param.name;
}

class QuitOnSignal : public ::testing::TestWithParam<SignalCase> { };

// SIGTERM while a window or a question is open ends the program within 2 s, as an ordinary quit
// does, with exit status 0.
TEST_P(QuitOnSignal, EndsWithinTwoSecondsWithExitStatusZero)
{
    const SignalCase& c = GetParam();
    const auto program = c.start();
    ASSERT_TRUE(program) << "the case could not be set up";
    ASSERT_TRUE(waitUntil([&] { return shown(c.window); }, 40s))
        << "no window \"" << c.window.toStdString() << "\"\n"
        << Program::log().right(3000).toStdString();
    pause(1s);
    screenshot(u"quit-on-signal-"_s + QString::fromLatin1(c.name));

    QElapsedTimer clock;
    clock.start();
    ::kill(static_cast<pid_t>(program->process().processId()), SIGTERM);
    const bool ended = program->process().waitForFinished(2000);
    std::printf("%s: ended %lld ms after SIGTERM\n", c.name, static_cast<long long>(clock.elapsed()));
    ASSERT_TRUE(ended) << Program::log().right(3000).toStdString();
    EXPECT_EQ(program->process().exitStatus(), QProcess::NormalExit)
        << Program::log().right(3000).toStdString();
    EXPECT_EQ(program->process().exitCode(), 0) << Program::log().right(3000).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Windows, QuitOnSignal,
    ::testing::Values(SignalCase { "InstallationWindow", u"Deze Installation"_s, installationWindow },
        SignalCase { "PermissionWindow", u"Enable Deze Features"_s, permissionWindow },
        SignalCase { "ImportQuestion", u"Apply this visual package"_s, importQuestion },
        SignalCase { "SettingsWindow", u"Deze Settings"_s, settingsWindow }),
    caseName);

} // namespace
