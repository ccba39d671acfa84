#include "e2e/ProgramControls.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The Homebrew tab of the running program over a fake `brew` first on its PATH: the fake prints
// canned output for each subcommand and writes every call's arguments as a line of a file.
class HomebrewTab : public ProgramControls {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(writeSettingsEntries(
            "<key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>"));
        ASSERT_TRUE(QDir().mkpath(fakeFolder_));
        QFile brew(fakeFolder_ + u"/brew"_s);
        ASSERT_TRUE(brew.open(QIODevice::WriteOnly));
        brew.write("#!/bin/sh\n"
                   "printf '%s\\n' \"$*\" >> \""
            + calls_.toUtf8()
            + "\"\n"
              "case \"$1 $2\" in\n"
              // The first package, a rest while the list is shown running, then the second.
              "'list --formula') echo wget; sleep 1; echo jq ;;\n"
              "'list --cask') echo 'Error: Installing casks is supported only on macOS' >&2; exit 1 ;;\n"
              "info*) echo \"==> $2: stable 1.24.5\" ;;\n"
              "*) echo \"fake brew $*\" ;;\n"
              "esac\n");
        brew.close();
        brew.setPermissions(brew.permissions() | QFile::ExeOwner);
    }

    QStringList calls() const
    {
        QFile file(calls_);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    // Presses Run in the tab's console once it shows for a command staged after `mark`: the bar
    // comes back for each staged command, where the page's layout then puts it.
    bool runStaged(DezeProcess& deze, qsizetype mark)
    {
        const QRect run = waitForControl(deze, u"console:run"_s, 20s, mark);
        if (run.isEmpty())
            return false;
        clickAt(run.center(), 1);
        return true;
    }

    const QString fakeFolder_ = QDir::home().filePath(u"fake-brew"_s);
    const QString calls_ = QDir::home().filePath(u"brew calls"_s);
};

// The Custom button's "Homebrew" row opens the tab; List Installed, Info and a command made in
// the Terminal Command Editor stage their commands, Run streams the fake's output into the
// Installed list, and the fake heard each call.
TEST_F(HomebrewTab, ListsAndRunsThroughItsConsole)
{
    DezeProcess deze({},
        { u"PATH="_s + fakeFolder_ + u':' + qEnvironmentVariable("PATH"),
            u"QT_LOGGING_RULES=deze.settings.debug=true;deze.startmenu.debug=true;deze.taskbar.debug=true;"
            "deze.tools.debug=true"_s });
    ASSERT_TRUE(clickCustomButton(deze)) << log_.right(3000).toStdString();
    const QRect homebrew = waitForControl(deze, u"tool:Homebrew"_s);
    ASSERT_FALSE(homebrew.isEmpty()) << log_.right(3000).toStdString();
    clickAt(homebrew.center(), 1);
    ASSERT_TRUE(logged(deze, u"shows tab Homebrew"_s)) << log_.right(3000).toStdString();
    const QRect list = waitForControl(deze, u"command:List Installed"_s);
    ASSERT_FALSE(list.isEmpty()) << log_.right(3000).toStdString();
    screenshot(u"homebrew-tab"_s);

    qsizetype mark = logMark(deze);
    clickAt(list.center(), 1);
    ASSERT_TRUE(runStaged(deze, mark)) << log_.right(3000).toStdString();
    ASSERT_TRUE(waitUntil([&] { return !calls().isEmpty(); }, 20s)) << log_.right(3000).toStdString();
    screenshot(u"homebrew-tab-running"_s);
    const auto row = [&](const QString& name) {
        return waitForControl(deze, u"row:formula:"_s + name, 30s);
    };
    ASSERT_FALSE(row(u"wget"_s).isEmpty()) << log_.right(3000).toStdString();
    ASSERT_FALSE(row(u"jq"_s).isEmpty()) << log_.right(3000).toStdString();
    ASSERT_TRUE(waitUntil([&] { return calls().size() == 2; }, 20s)) << calls().join(u'|').toStdString();
    EXPECT_EQ(calls(), (QStringList { u"list --formula -1"_s, u"list --cask -1"_s }))
        << "the error line of the casks' list is no package";
    screenshot(u"homebrew-tab-installed"_s);

    // Info on the selected package.
    clickAt(row(u"wget"_s).center(), 1);
    const QRect info = waitForControl(deze, u"installed:Info"_s);
    ASSERT_FALSE(info.isEmpty());
    mark = logMark(deze);
    clickAt(info.center(), 1);
    ASSERT_TRUE(runStaged(deze, mark)) << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil([&] { return calls().size() == 3; }, 20s)) << calls().join(u'|').toStdString();
    EXPECT_EQ(calls().value(2), u"info wget"_s);
    screenshot(u"homebrew-tab-info"_s);

    // A command of the user's own for every package, made in the Terminal Command Editor, then
    // staged from the Command menu for the selected package.
    clickAt(waitForControl(deze, u"terminalCommandEditor"_s).center(), 1);
    ASSERT_TRUE(activateWindowTitled(u"Terminal Command Editor"_s)) << log_.right(3000).toStdString();
    const QRect add = waitForControl(deze, u"editorAddCommand"_s);
    ASSERT_FALSE(add.isEmpty()) << log_.right(3000).toStdString();
    clickAt(add.center(), 1);
    const QRect title = waitForControl(deze, u"cardTitle"_s);
    const QRect script = waitForControl(deze, u"cardScript"_s);
    ASSERT_FALSE(title.isEmpty() || script.isEmpty()) << log_.right(3000).toStdString();
    clickAt(title.center(), 1);
    pressKeys({ u"ctrl+a"_s });
    typeText(u"Fetch It"_s);
    clickAt(script.center(), 1);
    pressKeys({ u"ctrl+a"_s });
    typeText(u"brew fetch {package}"_s);
    pause(500ms); // only for the picture: the typed keys are drawn
    screenshot(u"homebrew-command-editor"_s);
    pressKeys({ u"Escape"_s });
    ASSERT_TRUE(waitUntil([] { return windowHidden(u"Terminal Command Editor"_s); }, 10s));

    const QRect command = waitForControl(deze, u"commandMenu"_s);
    mark = logMark(deze);
    ASSERT_GE(clickOpening(deze, command.center()), 0) << "the Command menu opened";
    pressKeys({ u"Down"_s, u"Return"_s });
    ASSERT_TRUE(runStaged(deze, mark)) << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil([&] { return calls().size() == 4; }, 20s)) << calls().join(u'|').toStdString();
    EXPECT_EQ(calls().value(3), u"fetch wget"_s);
    screenshot(u"homebrew-tab-own-command"_s);

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0) << deze.output().right(4000).toStdString();
}

} // namespace
