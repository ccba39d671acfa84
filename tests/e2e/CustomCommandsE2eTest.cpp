#include "e2e/X11Desktop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace deze::e2e;
using namespace std::chrono_literals;
using namespace Qt::StringLiterals;

namespace {

// A bottom taskbar that stays, and one saved command that touches a file; the seeds come on top.
void writeSettings(const QString& touched)
{
    const QString folder = qEnvironmentVariable("XDG_CONFIG_HOME") + u"/deze"_s;
    QDir().mkpath(folder);
    const QByteArray commands = (uR"([{"id":"5A1F0C4E-9B43-4D0B-8E43-0D2F3A9C7B11","name":"Touch a file",)"
                                 uR"("type":"Terminal Command / Shell Script","value":"touch ')"_s
        + touched + uR"('"}])"_s)
                                    .toUtf8();
    QFile file(folder + u"/com.dezesoftware.deze.plist"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict><key>autoHideEnabled</key><false/><key>taskbarLocation</key><string>bottomL</string>
<key>startMenuSavedCommands</key><data>)"
        + commands.toBase64() + R"(</data></dict></plist>
)");
}

std::optional<QRect> windowOf(qint64 pid, const QString& name)
{
    const QStringList ids
        = tool(u"xdotool"_s, { u"search"_s, u"--onlyvisible"_s, u"--pid"_s, QString::number(pid) })
              .split(u'\n', Qt::SkipEmptyParts);
    static const QRegularExpression x(uR"(Absolute upper-left X:\s+(-?\d+))"_s),
        y(uR"(Absolute upper-left Y:\s+(-?\d+))"_s), w(uR"(Width:\s+(\d+))"_s), h(uR"(Height:\s+(\d+))"_s);
    for (const QString& id : ids) {
        const QString info = tool(u"xwininfo"_s, { u"-id"_s, id });
        if (info.contains(u" \""_s + name + u"\""_s))
            return QRect(x.match(info).captured(1).toInt(), y.match(info).captured(1).toInt(),
                w.match(info).captured(1).toInt(), h.match(info).captured(1).toInt());
    }
    return std::nullopt;
}

} // namespace

// The Custom button of the running program opens the popup of the saved and seeded commands,
// and the saved shell command runs in a login shell.
TEST(CustomCommands, TheCustomButtonsPopupRunsAShellCommand)
{
    const QString touched = QDir::home().filePath(u"touched by deze"_s);
    QFile::remove(touched);
    writeSettings(touched);

    DezeProcess deze;
    ASSERT_TRUE(waitUntil([&] { return windowOf(deze.pid(), u"Deze"_s).has_value(); }, 30s))
        << deze.output().toStdString();
    waitUntil([] { return false; }, 1500ms);
    const QPoint startButton(20, 783);
    clickAt(startButton, 1);
    ASSERT_TRUE(waitUntil([&] { return windowOf(deze.pid(), u"Start Menu"_s).has_value(); }, 5s));
    waitUntil([] { return false; }, 800ms);
    // The custom commands button stands above the power button.
    clickAt(QPoint(355, 685), 1);
    ASSERT_TRUE(waitUntil([&] { return windowOf(deze.pid(), u"Custom Commands"_s).has_value(); }, 5s));
    waitUntil([] { return false; }, 800ms);
    screenshot(u"custom-commands-popup"_s);

    // The first row is the saved command: the seeded manage entry stands last.
    const QRect popup = *windowOf(deze.pid(), u"Custom Commands"_s);
    clickAt(popup.topLeft() + QPoint(120, 58), 1);
    EXPECT_TRUE(waitUntil([&] { return QFileInfo::exists(touched); }, 10s)) << "the shell command ran";
    EXPECT_TRUE(waitUntil([&] { return !windowOf(deze.pid(), u"Custom Commands"_s).has_value(); }, 5s))
        << "the popup closed";
    EXPECT_TRUE(deze.terminate(10s).has_value());
}
