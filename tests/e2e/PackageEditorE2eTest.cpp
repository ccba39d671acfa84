/*
 * Takes one package from the editor to the taskbar through separate processes that share only
 * files. The fixture and a magenta image are written under the home folder, and a helper program
 * opens, edits, exports and applies the package there. The test then checks the helper's printed
 * report and asks unzip for the exported archive's members. The taskbar program starts only after
 * the helper has ended, and the last check counts magenta pixels on the tab it paints.
 */
#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// The session's user defaults, with the bar kept shown.
void writeDefaults()
{
    // ASSERT_TRUE leaves the enclosing function without a value, so this helper has to stay void.
    ASSERT_TRUE(
        writeSettingsEntries("<key>autoHideEnabled</key><false/><key>didSeedDefaultAppColors</key><true/>"));
}

// "Fixture.qpak": xterm's identity without an icon, zipped by Debian's zip.
QString writeFixturePackage(const QString& folder)
{
    const QString stage = folder + u"/stage"_s;
    QDir().mkpath(stage);
    QFile manifest(stage + u"/Fixture_qpak.json"_s);
    manifest.open(QIODevice::WriteOnly);
    manifest.write(R"({"folder": "Fixture", "applications": {},
 "catalogApplications": {"XTerm": {"appName": "XTerm", "bundleIdentifier": "debian-xterm"}}})");
    manifest.close();
    QFile text(stage + u"/deze_icon_pack.txt"_s);
    text.open(QIODevice::WriteOnly);
    text.write("Deze Icon Package\nName: Fixture\nDeze version: 0.1.0\nApplications: 1\n");
    text.close();
    const QString package = folder + u"/Fixture.qpak"_s;
    // Both files must be closed by now, or zip could read them before their buffers are written
    // out. -j drops the folder names, which puts the two members at the archive's root.
    tool(u"zip"_s, { u"-q"_s, u"-X"_s, u"-j"_s, package, stage + u"/Fixture_qpak.json"_s, stage + u"/deze_icon_pack.txt"_s });
    return package;
}

// A fixture package opened in the editor, xterm's entry given a magenta icon, the package
// exported (its members in the writer's order) and applied: xterm's tab shows the icon.
TEST(PackageEditorOnTheDesktop, AnEditedPackageIsExportedAndAppliedToXtermsTab)
{
    writeDefaults();
    const QString work = QDir::homePath() + u"/editor"_s;
    QDir().mkpath(work);
    const QString fixture = writeFixturePackage(work);
    QImage icon(64, 64, QImage::Format_ARGB32);
    icon.fill(QColor(255, 0, 255));
    ASSERT_TRUE(icon.save(work + u"/magenta.png"_s));
    const QString exported = work + u"/Edited.qpak"_s;

    QProcess editor;
    editor.start(QStringLiteral(DEZE_PACKAGE_EDITOR_SHOWCASE),
        { fixture, work + u"/magenta.png"_s, exported, u"XTerm"_s });
    ASSERT_TRUE(editor.waitForFinished(60000));
    const QString report = QString::fromUtf8(editor.readAllStandardOutput());
    ASSERT_EQ(editor.exitCode(), 0) << report.toStdString() << editor.readAllStandardError().toStdString();
    // The fixture's manifest holds one entry, yet the editor counts 2 on opening. The export below
    // still counts 2, because a new image for XTerm adds no entry.
    EXPECT_TRUE(report.contains(u"opened Opened Fixture.qpak — 2 application entries, 0 images."_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"icon Set custom replacement image for XTerm."_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"exported Exported Edited.qpak with 2 app entries."_s)) << report.toStdString();
    EXPECT_TRUE(report.contains(u"XTerm"_s)) << report.toStdString();

    // Debian's unzip lists the members in the order the editor handed them over.
    QStringList names;
    for (const QString& line : tool(u"unzip"_s, { u"-Z1"_s, exported }).split(u'\n', Qt::SkipEmptyParts))
        names.append(line.trimmed());
    // Comparing the whole list also catches a surplus member. The manifest stays Fixture_qpak.json
    // although the archive is now called Edited.qpak.
    EXPECT_EQ(names, (QStringList { u"Fixture_qpak.json"_s, u"xterm.png"_s, u"deze_icon_pack.txt"_s }));
    const QString listing = tool(u"unzip"_s, { u"-l"_s, exported });
    EXPECT_LT(listing.indexOf(u"Fixture_qpak.json"_s), listing.indexOf(u"xterm.png"_s)) << listing.toStdString();
    EXPECT_LT(listing.indexOf(u"xterm.png"_s), listing.indexOf(u"deze_icon_pack.txt"_s)) << listing.toStdString();

    DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    QMap<QString, QRect> buttons;
    ASSERT_TRUE(waitUntil(
        [&] {
            buttons = paintedButtons(QString::fromUtf8(deze.readOutput()));
            return buttons.contains(u"beta"_s);
        },
        30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms); // the windows' first changes rebuild the row
    // Rectangles read before the wait may belong to a row that has since been rebuilt, so they are
    // read again just before the screenshot.
    buttons = paintedButtons(QString::fromUtf8(deze.readOutput()));
    const QImage shot(screenshot(u"package-editor-applied-xterm-icon"_s));
    // The icon's 255/0/255 passes all three limits, with some room for blended edges. More than
    // 100 pixels means more than a 10 by 10 patch.
    EXPECT_GT(countPixels(shot, buttons[u"beta"_s],
                  [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() > 200; }),
        100)
        << "the magenta icon on xterm's tab";
    ASSERT_TRUE(deze.terminate(10s).has_value());
}

} // namespace
