/*
 * Runs the program on an X11 desktop and brings packages to it by command line, through a second
 * instance and through the desktop's file opener. Helpers build the packages with zip, find
 * windows by title and type keys into them with xdotool. Results are read from outside the
 * process: the position of its dock panels, the presets folder, its output and its exit status.
 * Two tests share the full walk through the dialogs, a third refuses at the first question, and
 * the last interrupts a long install. The opener test also changes the desktop's MIME defaults, so
 * the rival opener has to be registered before the program takes the role.
 */
#include "e2e/X11Desktop.h"
#include "support/SealByHand.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;

namespace {

// "Night.qpak" in the Downloads folder: a preset package that puts the bar at the bottom (it starts
// at the top).
QString writeNightPackage()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Downloads");
    const QString stage = QDir::homePath() + QStringLiteral("/night-stage");
    QDir().mkpath(folder);
    QDir().mkpath(stage);
    QFile preset(stage + QStringLiteral("/deze_preset.deze"));
    preset.open(QIODevice::WriteOnly);
    // The taskbarLocation entry is the one whose effect shows from outside:
    // importThroughTheDialogs waits for a panel in the lower half of the screen.
    preset.write(deze::test::sealByHand(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>taskbarLocation</key><string>bottomL</string><key>autoHide</key><false/></dict></plist>
)"));
    preset.close();
    QFile text(stage + QStringLiteral("/deze_icon_pack.txt"));
    text.open(QIODevice::WriteOnly);
    text.write("Deze Preset\nName: Night\n");
    text.close();
    const QString package = folder + QStringLiteral("/Night.qpak");
    tool(QStringLiteral("zip"),
        { QStringLiteral("-q"), QStringLiteral("-X"), QStringLiteral("-j"), package,
            stage + QStringLiteral("/deze_preset.deze"), stage + QStringLiteral("/deze_icon_pack.txt") });
    // The stage can go only after zip has read it. It lies beside Downloads, not inside it, so the
    // package is all this helper leaves there.
    QDir(stage).removeRecursively();
    return package;
}

// Below this a panel lies in the lower half of the 1280 × 800 desktop.
constexpr int lowerHalf = 400;

// Gives the id of the first window whose title matches, or an empty string once the limit has
// passed. xdotool reads the name as a regular expression and matches it anywhere in the title, so
// "Package Details" also finds "Package Details — Night". The result of waitUntil can be dropped
// because an empty id already says that the time ran out.
QString windowNamed(const QString& name, std::chrono::milliseconds limit)
{
    QString window;
    waitUntil(
        [&] {
            // xdotool prints one id per line; with several matches only the first is kept.
            window = tool(
                QStringLiteral("xdotool"), { QStringLiteral("search"), QStringLiteral("--name"), name })
                         .section(u'\n', 0, 0)
                         .trimmed();
            return !window.isEmpty();
        },
        limit);
    return window;
}

void keys(const QString& window, const QStringList& sequence)
{
    // The key commands below name no window and go to whichever has the focus, so the activation
    // must be complete first; --sync waits for it.
    tool(QStringLiteral("xdotool"), { QStringLiteral("windowactivate"), QStringLiteral("--sync"), window });
    for (const QString& key : sequence) {
        tool(QStringLiteral("xdotool"), { QStringLiteral("key"), QStringLiteral("--clearmodifiers"), key });
        pause(150ms);
    }
}

// The top edges of the program's dock panels (the top menu bar's among them).
QList<int> panelTops(qint64 pid)
{
    QList<int> tops;
    // A line ending in "Y:  770" yields 770. The optional minus sign also accepts a panel placed
    // above the screen's top edge.
    static const QRegularExpression top(QStringLiteral(R"(Absolute upper-left Y:\s+(-?\d+))"));
    for (const auto& w : clientWindows()) {
        if (w.pid != pid || !w.types.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DOCK")))
            continue;
        const auto match
            = top.match(tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), QString::number(w.id) }));
        // A window that closed after the list was taken gives no match and is skipped, so the
        // result may be shorter than the number of docks, or empty.
        if (match.hasMatch())
            tops.append(match.captured(1).toInt());
    }
    return tops;
}

QString presetsFolder()
{
    // The fallback under the home folder applies only when the variable is unset; one that is set
    // but empty is used as it is.
    return qEnvironmentVariable("XDG_DATA_HOME", QDir::homePath() + QStringLiteral("/.local/share"))
        + QStringLiteral("/deze/Taskbar Presets");
}

// An archive manager that opens ZIP files, the packages' opener before the program takes the role.
void installArchiveManager()
{
    const QString applications = qEnvironmentVariable("XDG_DATA_HOME") + QStringLiteral("/applications");
    QDir().mkpath(applications);
    QFile entry(applications + QStringLiteral("/fixture-archiver.desktop"));
    entry.open(QIODevice::WriteOnly);
    // The entry declares application/zip only, so it becomes the opener of application/x-qpak
    // through the explicit xdg-mime default below. /bin/true makes it an opener that does nothing.
    entry.write("[Desktop Entry]\nType=Application\nName=Fixture Archiver\nExec=/bin/true %f\n"
                "MimeType=application/zip;\n");
    entry.close();
    tool(QStringLiteral("update-desktop-database"), { applications });
    tool(QStringLiteral("xdg-mime"),
        { QStringLiteral("default"), QStringLiteral("fixture-archiver.desktop"),
            QStringLiteral("application/x-qpak") });
}

QString defaultOpenerOfPackages()
{
    return tool(QStringLiteral("xdg-mime"),
        { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("application/x-qpak") })
        .trimmed();
}

// The program made the opener of packages, or the role given back, by a program on the real
// registry; its output.
QString associate(bool on)
{
    int status = -1;
    const QString output = tool(QStringLiteral(DEZE_ASSOCIATE),
        { on ? QStringLiteral("on") : QStringLiteral("off"), QStringLiteral(DEZE_BINARY) }, &status);
    // Success returns the helper's own word, such as "associated" or "released". A failure returns
    // text like "status 1: ...", which can equal neither, so the caller's comparison prints the
    // reason.
    return status == 0 ? output.trimmed() : QStringLiteral("status %1: %2").arg(status).arg(output);
}

// The running program asks, shows the dialog, shows the details over it, and imports.
void importThroughTheDialogs(const DezeProcess& deze, const QString& prefix)
{
    // Each ASSERT here ends only this function, so a caller's remaining checks still run after a
    // failed step.
    const QString question = windowNamed(QStringLiteral("Apply this visual package"), 20s);
    ASSERT_FALSE(question.isEmpty()) << "no visual-package question";
    screenshot(prefix + QStringLiteral("-1-apply-question"));
    keys(question, { QStringLiteral("Return") });

    const QString dialog = windowNamed(QStringLiteral("Import Deze Package"), 15s);
    ASSERT_FALSE(dialog.isEmpty()) << "no import dialog";
    pause(300ms);
    screenshot(prefix + QStringLiteral("-2-import-dialog"));
    // From "Preset": past "Include DEV Controls" ("Icon Pack" is off for a preset package) to
    // "Inspect Details", which the space bar presses.
    keys(dialog, { QStringLiteral("Tab"), QStringLiteral("Tab"), QStringLiteral("space") });
    const QString details = windowNamed(QStringLiteral("Package Details — Night"), 10s);
    ASSERT_FALSE(details.isEmpty()) << "no details panel";
    pause(300ms);
    screenshot(prefix + QStringLiteral("-3-package-details"));
    keys(details, { QStringLiteral("Escape") });
    // The inner limit is short because an absent window costs the whole of it: once the panel is
    // gone, a lookup takes 200 ms to come back empty, and that ends the outer wait.
    ASSERT_TRUE(
        waitUntil([&] { return windowNamed(QStringLiteral("Package Details"), 200ms).isEmpty(); }, 10s))
        << "the details panel stayed";
    // The dialog is looked up again instead of reusing the earlier id, which also proves that it
    // is there after the details have closed.
    const QString back = windowNamed(QStringLiteral("Import Deze Package"), 10s);
    ASSERT_FALSE(back.isEmpty()) << "the dialog did not come back";
    screenshot(prefix + QStringLiteral("-4-dialog-again"));
    keys(back, { QStringLiteral("Return") });

    ASSERT_TRUE(waitUntil(
        [&] {
            const QList<int> tops = panelTops(deze.pid());
            // One panel in the lower half is enough, since the list also holds the menu bar at the
            // top. On the 800 pixel high desktop, a 30 pixel bar at the bottom has its top at 770,
            // well past 400.
            return std::ranges::any_of(tops, [](int top) { return top >= lowerHalf; });
        },
        20s))
        << "the bar did not move to the bottom";
    EXPECT_TRUE(QFileInfo::exists(presetsFolder() + QStringLiteral("/Night.qpak")));
    pause(500ms);
    screenshot(prefix + QStringLiteral("-5-imported"));
}

TEST(PackageImportOnTheDesktop, APackageOnTheCommandLineIsImportedOnceStarted)
{
    keepTaskbarShown();
    const QString night = writeNightPackage();
    DezeProcess deze({ night });
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();
    importThroughTheDialogs(deze, QStringLiteral("package-import-command-line"));
    EXPECT_TRUE(deze.isRunning()) << deze.output().toStdString();
}

TEST(PackageImportOnTheDesktop, ASecondInstanceHandsItsPackageToTheRunningOne)
{
    keepTaskbarShown();
    const QString night = writeNightPackage();
    DezeProcess first;
    ASSERT_TRUE(first.waitForOutput("running on xcb", 15s)) << first.output().toStdString();
    // At least one panel must exist before the next check: any_of over an empty list is false, so
    // "nothing in the lower half" would hold before the bar had appeared.
    ASSERT_TRUE(waitUntil([&] { return !panelTops(first.pid()).isEmpty(); }, 15s));
    EXPECT_FALSE(std::ranges::any_of(panelTops(first.pid()), [](int top) { return top >= lowerHalf; }))
        << "the bar starts at the top";

    DezeProcess second({ night });
    const auto status = second.waitForExit(20s);
    ASSERT_TRUE(status.has_value()) << "the second instance did not quit:\n" << second.output().toStdString();
    // Exiting is not enough, as a copy that failed to start would exit too; the message shows that
    // the package was passed on.
    EXPECT_TRUE(second.output().contains("handed to the running instance")) << second.output().toStdString();
    // The dialogs are followed with the first instance's process id, so the bar that has to move
    // is the one already running.
    importThroughTheDialogs(first, QStringLiteral("package-import-handed-over"));
}

TEST(PackageImportOnTheDesktop, AsTheOpenerOfPackagesTheRunningCopyIsAskedAndOffGivesTheRoleBack)
{
    keepTaskbarShown();
    installArchiveManager();
    // This is the starting point for the last step, where releasing the role has to bring back
    // exactly this opener.
    ASSERT_EQ(defaultOpenerOfPackages(), QStringLiteral("fixture-archiver.desktop"));
    const QString night = writeNightPackage();
    DezeProcess deze;
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();

    ASSERT_EQ(associate(true), QStringLiteral("associated"));
    // The desktop's own lookups, as a GNOME session makes them (the generic ones ask `file`,
    // which knows no declared types).
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    EXPECT_EQ(tool(QStringLiteral("xdg-mime"), { QStringLiteral("query"), QStringLiteral("filetype"), night })
                  .trimmed(),
        QStringLiteral("application/x-qpak"));
    EXPECT_EQ(defaultOpenerOfPackages(), QStringLiteral("com.dezesoftware.deze.desktop"));
    // Starting from -1 keeps a validator that never reported a status from passing as 0.
    int valid = -1;
    tool(QStringLiteral("desktop-file-validate"),
        { qEnvironmentVariable("XDG_DATA_HOME")
            + QStringLiteral("/applications/com.dezesoftware.deze.desktop") },
        &valid);
    EXPECT_EQ(valid, 0) << "the desktop entry does not validate";

    // Opened by the desktop: a second copy starts with the file and hands it over.
    QProcess::startDetached(QStringLiteral("xdg-open"), { night });
    const QString question = windowNamed(QStringLiteral("Apply this visual package"), 30s);
    ASSERT_FALSE(question.isEmpty()) << "opening the package did not reach the running copy\n"
                                     << deze.readOutput().toStdString();
    pause(300ms);
    screenshot(QStringLiteral("package-association-opened"));
    keys(question, { QStringLiteral("Escape") });
    EXPECT_TRUE(waitUntil(
        [&] { return windowNamed(QStringLiteral("Apply this visual package"), 200ms).isEmpty(); }, 10s));
    // Checked only once the question has closed, so that the refusal has been taken in before the
    // folder is looked at.
    EXPECT_FALSE(QFileInfo::exists(presetsFolder() + QStringLiteral("/Night.qpak")))
        << "refused, yet imported";

    ASSERT_EQ(associate(false), QStringLiteral("released"));
    EXPECT_EQ(defaultOpenerOfPackages(), QStringLiteral("fixture-archiver.desktop"));
    EXPECT_TRUE(deze.isRunning()) << deze.output().toStdString();
    // The environment belongs to the whole test process, and the setting would otherwise carry
    // over into tests that run later.
    qunsetenv("XDG_CURRENT_DESKTOP");
}

// "Large.qpak": an icon pack of 200 images at the 4096 x 4096 cap (20 MB), the kind whose install
// held the main thread for a minute and a half and once ended in a crash when told to quit.
QString writeLargeIconPack()
{
    const QString folder = QDir::homePath() + QStringLiteral("/Downloads");
    const QString stage = QDir::homePath() + QStringLiteral("/large-stage");
    QDir().mkpath(folder);
    QDir().mkpath(stage);
    // Six rows of noise keep each image at about 100 kB: 20 MB to unpack, as a real pack of such
    // images would be.
    QImage image(4096, 4096, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 200));
    quint32 noise = 12345;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 4096; ++x) {
            // The unsigned arithmetic wraps at 32 bits, and the fixed seed gives the same pixels
            // on every run. Six rows are 24,576 pixels, about 98 kB at four bytes each, and noise
            // hardly compresses. The mask on the next line makes every pixel opaque.
            noise = noise * 1664525u + 1013904223u;
            image.setPixel(x, y, noise | 0xFF000000u);
        }
    image.save(stage + QStringLiteral("/icon.png"), "PNG");
    QByteArray applications;
    for (int i = 0; i < 200; ++i) {
        // The image is encoded once and copied 199 times. For i = 0 nothing is copied: icon.png is
        // the source of the copies, so it becomes icon0.png only after the loop.
        const QString name = QStringLiteral("icon%1.png").arg(i);
        if (i > 0)
            QFile::copy(stage + QStringLiteral("/icon.png"), stage + u'/' + name);
        // A comma precedes every entry but the first. For i = 7 the text is
        // "App7":{"appName":"App7","iconName":"icon7.png"}, as the first arg fills both places
        // marked %1.
        applications += (i ? "," : "")
            + QStringLiteral(R"("App%1":{"appName":"App%1","iconName":"%2"})").arg(i).arg(name).toUtf8();
    }
    QFile::rename(stage + QStringLiteral("/icon.png"), stage + QStringLiteral("/icon0.png"));
    QFile manifest(stage + QStringLiteral("/Large_qpak.json"));
    manifest.open(QIODevice::WriteOnly);
    manifest.write(R"({"folder":"Large","applications":{)" + applications + "}}");
    manifest.close();
    QFile text(stage + QStringLiteral("/deze_icon_pack.txt"));
    text.open(QIODevice::WriteOnly);
    text.write("Deze Icon Pack\nDeze version: 0.1.0\n");
    text.close();
    const QString package = folder + QStringLiteral("/Large.qpak");
    QProcess zip;
    zip.setWorkingDirectory(stage);
    // Packing "." from inside the stage keeps the member names relative to it. The package path
    // reaches the shell as $0, so it needs no quoting of its own, and it lies outside the folder
    // being packed.
    zip.start(
        QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("zip -q -X -r \"$0\" ."), package });
    zip.waitForFinished(120000);
    QDir(stage).removeRecursively();
    return package;
}

// Told to quit while it installs a large icon pack, the program ends within two seconds, with
// status 0.
TEST(PackageImportOnTheDesktop, ASigtermDuringAnIconPackInstallEndsCleanly)
{
    keepTaskbarShown();
    const QString large = writeLargeIconPack();
    // A missing file has size 0 and fails here. A pack that came out too small fails here as well,
    // instead of installing too quickly to be interrupted.
    ASSERT_GT(QFileInfo(large).size(), 5'000'000);
    DezeProcess deze({ large });
    ASSERT_TRUE(deze.waitForOutput("running on xcb", 15s)) << deze.output().toStdString();
    const QString question = windowNamed(QStringLiteral("Apply this visual package"), 20s);
    ASSERT_FALSE(question.isEmpty()) << "no visual-package question\n" << deze.output().toStdString();
    keys(question, { QStringLiteral("Return") });
    const QString dialog = windowNamed(QStringLiteral("Import Deze Package"), 15s);
    ASSERT_FALSE(dialog.isEmpty()) << "no import dialog\n" << deze.output().toStdString();
    keys(dialog, { QStringLiteral("Return") });
    // The signal has to arrive during the install, so the test waits for the program to announce
    // it; sent earlier, it would only test quitting from a dialog.
    ASSERT_TRUE(deze.waitForOutput("icon pack Large installing", 20s)) << deze.output().toStdString();
    QElapsedTimer took;
    took.start();
    const auto status = deze.terminate(2s);
    // No status means that the program outlived the two seconds. The status is then compared with
    // 0, because a crash would also end the process in time.
    ASSERT_TRUE(status.has_value()) << "still running 2 s after SIGTERM\n"
                                    << deze.output().right(3000).toStdString();
    EXPECT_EQ(*status, 0) << deze.output().right(3000).toStdString();
    EXPECT_LT(took.elapsed(), 2000);
}

} // namespace
