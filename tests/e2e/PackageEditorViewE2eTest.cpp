// The package editor in the running program's Settings window: the ".QPAK Packager" tab on a
// blank package, an application file dropped on it, the bar's tab tinted by an entry's colour,
// the tab's task bringing the window back, and Close.
#include "e2e/ProgramControls.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// Xterm's application entry, as a file manager would drag it.
QString writeXtermEntry()
{
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
    QDir().mkpath(folder);
    const QString path = folder + u"/xterm.desktop"_s;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {};
    file.write("[Desktop Entry]\nType=Application\nName=XTerm\nExec=xterm\nIcon=utilities-terminal\n");
    return path;
}

bool greenish(QColor c)
{
    return c.green() > c.red() + 50 && c.green() > c.blue() + 50;
}

class PackageEditorView : public ProgramControls {
protected:
    void SetUp() override
    {
        xterm_ = writeXtermEntry();
        ASSERT_FALSE(xterm_.isEmpty());
        ASSERT_TRUE(writeSettingsEntries("<key>autoHideEnabled</key><false/><key>didSeedDefaultAppColors</key><true/>"
                                         "<key>taskbarLocation</key><string>bottomL</string>"));
    }

    static QStringList environment()
    {
        return { u"QT_LOGGING_RULES=deze.settings.debug=true;deze.taskbar.debug=true;deze.packages.debug=true;"
                 "deze.shell.debug=true"_s };
    }

    // The editor's part of a screenshot, saved beside it.
    QString editorShot(DezeProcess& deze, const QString& name)
    {
        pause(500ms);
        const QString path = screenshot(name + u"-screen"_s);
        const QRect view = waitForControl(deze, u"packageEditorView"_s, 0ms);
        const QImage shot(path);
        const QString cropped = QStringLiteral(DEZE_ARTIFACTS) + u'/' + name + u".png"_s;
        if (!view.isEmpty())
            shot.copy(view).save(cropped);
        QFile::remove(path);
        return cropped;
    }

    bool settingsShown() { return windowTitled(u"Deze Settings"_s).has_value() && !windowHidden(u"Deze Settings"_s); }

    QString xterm_;
};

TEST_F(PackageEditorView, ThePackagerTabEditsAPackageTintsItsTaskAndClosesTheWindow)
{
    DezeProcess deze({}, environment());
    ASSERT_TRUE(openSettingsTab(deze, u".QPAK Packager"_s)) << log_.right(3000).toStdString();
    // The Settings window at the editor's smallest size.
    tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^Deze Settings$"_s, u"windowsize"_s, u"--sync"_s, u"1080"_s, u"740"_s });
    // A blank package: the program's own entry.
    ASSERT_FALSE(waitForControl(deze, u"editorRow:Deze Application"_s).isEmpty()) << log_.right(3000).toStdString();
    const QRect list = waitForControl(deze, u"applicationList"_s);
    ASSERT_FALSE(list.isEmpty());
    editorShot(deze, u"package-editor-blank"_s);

    // Xterm's file dropped on the editor becomes an entry.
    QProcess source;
    source.setProcessChannelMode(QProcess::MergedChannels);
    source.start(QStringLiteral(DEZE_DRAG_SOURCE), { xterm_ });
    ASSERT_TRUE(waitUntil([&] { return source.state() != QProcess::Running || source.canReadLine(); }, 10s));
    ASSERT_TRUE(activateWindowTitled(u"Drag Source"_s));
    tool(u"xdotool"_s, { u"search"_s, u"--name"_s, u"^Drag Source$"_s, u"windowmove"_s, u"--sync"_s, u"0"_s, u"300"_s });
    dragFromTo(QPoint(8, middleOfWindow(u"Drag Source"_s).y()), list.center());
    EXPECT_TRUE(endsWithin(source, 20s)) << "the drag ended";
    EXPECT_TRUE(source.readAll().contains("drag ended: copied"));
    const QRect xtermRow = waitForControl(deze, u"editorRow:XTerm"_s);
    ASSERT_FALSE(xtermRow.isEmpty()) << log_.right(3000).toStdString();

    // The entry selected and given a colour: the Settings window's task on the bar takes it.
    clickAt(xtermRow.center(), 1);
    // The colour field lies under the fold of the details pane: the focus brings it into view,
    // from the aliases over the colour well.
    const QRect aliases = waitForControl(deze, u"editorAliasesField"_s);
    ASSERT_FALSE(aliases.isEmpty()) << log_.right(3000).toStdString();
    const auto packagerTask = [](const QString& note) { return note == u".QPAK Packager"_s; };
    QRect task = waitForControl(deze, packagerTask);
    ASSERT_FALSE(task.isEmpty()) << log_.right(3000).toStdString();
    const int before = countPixels(QImage(screenshot(u"package-editor-bar-before"_s)), task, greenish);
    clickAt(aliases.center(), 1);
    pressKeys({ u"Tab"_s, u"Tab"_s, u"ctrl+a"_s });
    typeText(u"#00C000"_s);
    pressKeys({ u"Tab"_s });
    pause(1s);
    task = waitForControl(deze, packagerTask, 0ms);
    const QImage bar(screenshot(u"package-editor-bar-tinted"_s));
    EXPECT_GT(countPixels(bar, task, greenish), before + 50)
        << "the tab shows the entry's colour " << logMark(deze) << log_.right(5000).toStdString();
    editorShot(deze, u"package-editor-entry"_s);

    // A theme slot and a picture slot selected: the preview colour leaves the tab.
    const QRect slot = waitForControl(deze, u"editorRow:Custom Button"_s);
    ASSERT_FALSE(slot.isEmpty());
    clickAt(slot.center(), 1);
    pause(1s);
    EXPECT_LE(countPixels(QImage(screenshot(u"package-editor-bar-slot"_s)), task, greenish), before + 10);
    editorShot(deze, u"package-editor-theme-slot"_s);
    // The list's first row, the package preview, is a picture slot.
    for (int i = 0; i < 6; ++i)
        clickAt(list.center(), 4);
    pause(500ms);
    clickAt(QPoint(list.center().x(), list.top() + 45), 1);
    editorShot(deze, u"package-editor-picture-slot"_s);

    // Manifest JSON lists the dropped entry.
    const QRect menu = waitForControl(deze, u"editorTabMenu"_s);
    ASSERT_FALSE(menu.isEmpty());
    ASSERT_GE(clickOpening(deze, menu.center()), 0)
        << menu.x() << ',' << menu.y() << ' ' << log_.right(3000).toStdString();
    pressKeys({ u"Up"_s, u"Return"_s });
    ASSERT_TRUE(logged(deze, u"manifest text lists Deze Application, XTerm"_s)) << log_.right(3000).toStdString();
    EXPECT_FALSE(waitForControl(deze, u"manifestJsonEditor"_s).isEmpty());
    editorShot(deze, u"package-editor-json"_s);

    // The task's click puts the focused window away; the next one brings it back with the editor.
    ASSERT_TRUE(activateWindowTitled(u"Deze Settings"_s));
    clickAt(task.center(), 1);
    ASSERT_TRUE(waitUntil([] { return windowHidden(u"Deze Settings"_s); }, 10s));
    const qsizetype mark = logMark(deze);
    clickAt(task.center(), 1);
    ASSERT_TRUE(waitUntil([&] { return settingsShown(); }, 10s));
    EXPECT_FALSE(waitForControl(deze, u"manifestJsonEditor"_s, 20s, mark).isEmpty()) << "the same editor came back";
    screenshot(u"package-editor-bar"_s);

    // Close, by Escape as by its button, asks first; "Discard Changes" hides the Settings window.
    ASSERT_TRUE(activateWindowTitled(u"Deze Settings"_s));
    pressKeys({ u"Escape"_s });
    ASSERT_TRUE(pressAlertButton(deze, u"Discard Changes"_s)) << log_.right(3000).toStdString();
    EXPECT_TRUE(waitUntil([] { return windowHidden(u"Deze Settings"_s) || !windowTitled(u"Deze Settings"_s); }, 10s));
    if (source.state() != QProcess::NotRunning) {
        source.kill();
        source.waitForFinished(5000);
    }
}

} // namespace
