#include "e2e/TrackingOnX11.h"
#include "e2e/X11Desktop.h"
#include "platform/IconFiles.h"
#include "platform/Workspace.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/XdgPaths.h"
#include "platform/x11/X11Clients.h"
#include "platform/x11/X11Connection.h"
#include "platform/x11/X11Workspace.h"
#include "support/HeldFifo.h"
#include "support/RecordedLog.h"
#include "tracking/icons/AppIcons.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace deze;
using namespace std::chrono_literals;
using namespace Qt::Literals::StringLiterals;

namespace {

// Clients other than xterm on the test's own X desktop: xlogo, which sets no _NET_WM_PID, and a
// small client of ours that asks for attention and changes its icon on command.
class ClientsOnX11 : public e2e::TrackingOnX11Fixture {
protected:
    QProcess& start(const QString& program, const QStringList& arguments)
    {
        return clients.start(program, arguments);
    }
    // The attention client, once its window is mapped; `windowClass` is its WM_CLASS class.
    QProcess& startAsker(const QString& title, const QString& windowClass = {})
    {
        QStringList arguments { title };
        if (!windowClass.isEmpty())
            arguments.append(windowClass);
        auto& p = start(QStringLiteral(DEZE_ATTENTION_CLIENT), arguments);
        EXPECT_TRUE(answered(p, "mapped"));
        return p;
    }
    static bool answered(QProcess& p, const QByteArray& answer)
    {
        while (!p.canReadLine())
            if (!p.waitForReadyRead(10000))
                return false;
        return p.readLine().trimmed() == answer;
    }
    static void tell(QProcess& p, const QByteArray& command)
    {
        p.write(command + '\n');
        EXPECT_TRUE(answered(p, "ok")) << command.toStdString();
    }

    // Published by tracking's own reaction: nothing here refreshes.
    bool showsAttention(const QString& title)
    {
        const auto t = findTask(title);
        if (!t || !t->hasNotificationBadge)
            return false;
        for (const auto& app : model->attentionApps())
            if (app.processIdentifier == t->processIdentifier)
                return true;
        return false;
    }

    // The published task's icon, a null image while there is no such task.
    QImage taskIcon(const QString& title) const
    {
        const auto t = findTask(title);
        return t ? t->icon : QImage();
    }
    static QColor centre(const QImage& image)
    {
        return image.isNull() ? QColor() : image.pixelColor(image.rect().center());
    }
    static int drawnPixels(const QImage& image)
    {
        int drawn = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                drawn += image.pixelColor(x, y).alpha() > 0 ? 1 : 0;
        return drawn;
    }
    // An application entry in the user's applications folder, found by its WM_CLASS.
    static void writeDesktopEntry(const QString& id, const QByteArray& name, const QByteArray& icon)
    {
        const QString folder = qEnvironmentVariable("XDG_DATA_HOME") + u"/applications"_s;
        QDir().mkpath(folder);
        QFile file(folder + u'/' + id + u".desktop"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=" + name + "\nIcon=" + icon
            + "\nExec=/bin/false\nStartupWMClass=" + id.toUtf8() + "\n");
    }
    // Takes the focus off the test's clients: the window manager clears the attention of the
    // window that has it.
    static void focusAlpha()
    {
        e2e::tool(u"wmctrl"_s, { u"-a"_s, u"alpha"_s });
        ASSERT_TRUE(e2e::waitUntil([] { return e2e::activeWindowName() == u"alpha"_s; }, 15s));
    }

    e2e::ClientProcesses clients;
};

TEST_F(ClientsOnX11, WindowsWithoutAPidAreTasksOfTheirProcess)
{
    auto& logo = start(u"xlogo"_s, {});
    auto& ours = startAsker(u"no pid here"_s);
    ASSERT_TRUE(e2e::waitUntil([] { return e2e::windowTitled(u"xlogo"_s).has_value(); }, 15s));
    for (const QString& title : { u"xlogo"_s, u"no pid here"_s })
        ASSERT_LE(e2e::windowTitled(title)->pid, 0) << title.toStdString() << " sets no _NET_WM_PID";

    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"xlogo"_s) && findTask(u"no pid here"_s);
    })) << titles().join(u", "_s).toStdString();
    EXPECT_EQ(task(u"xlogo"_s).processIdentifier, logo.processId());
    EXPECT_EQ(task(u"no pid here"_s).processIdentifier, ours.processId());
    EXPECT_EQ(
        bundle->workspace.runningApplication(static_cast<std::int32_t>(logo.processId()))->localizedName,
        u"XLogo"_s)
        << "named after its WM_CLASS";
}

// A client that reaches the X server over TCP: the server names the process of local
// connections only, and xlogo sets no _NET_WM_PID, so nothing says which process it is. Each such
// window is an application of its own, keyed by the window, and ends with it.
TEST_F(ClientsOnX11, AClientWithoutAProcessIsAnApplicationOfItsWindow)
{
    const auto startRemote = [&](const QString& title) -> QProcess& {
        return clients.start(u"xlogo"_s, { u"-title"_s, title }, true);
    };
    auto& first = startRemote(u"remote one"_s);
    startRemote(u"remote two"_s);
    ASSERT_TRUE(e2e::waitUntil(
        [] { return e2e::windowTitled(u"remote one"_s) && e2e::windowTitled(u"remote two"_s); }, 15s))
        << "the session's X server takes TCP clients";

    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"remote one"_s) && findTask(u"remote two"_s);
    })) << titles().join(u", "_s).toStdString();
    for (const QString& title : { u"remote one"_s, u"remote two"_s }) {
        SCOPED_TRACE(title.toStdString());
        const auto window = e2e::windowTitled(title);
        ASSERT_TRUE(window);
        const std::int32_t key = task(title).processIdentifier;
        EXPECT_EQ(key, -static_cast<std::int32_t>(window->id)) << "keyed by its window";
        const auto app = bundle->workspace.runningApplication(key);
        ASSERT_TRUE(app);
        EXPECT_EQ(app->localizedName, u"XLogo"_s);
        EXPECT_EQ(app->activationPolicy, platform::ActivationPolicy::Regular);
    }

    first.kill();
    ASSERT_TRUE(wait([&] {
        refresh();
        return !findTask(u"remote one"_s);
    })) << titles().join(u", "_s).toStdString();
    EXPECT_TRUE(findTask(u"remote two"_s)) << "the other window is an application of its own";
}

// Classic X clients name only a WM_HINTS icon bitmap: xlogo cuts its logo out with a mask (the
// bitmap itself), xclock shows its bitmap whole, black on white.
TEST_F(ClientsOnX11, ClientsWithOnlyAWmHintsBitmapShowIt)
{
    start(u"xlogo"_s, {});
    start(u"xclock"_s, {});
    struct Look {
        int black = 0, white = 0, clear = 0;
    };
    const auto look = [](const QImage& image) {
        Look l;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                l.clear += c.alpha() < 10 ? 1 : 0;
                l.black += c.alpha() > 200 && c.value() < 60 ? 1 : 0;
                l.white += c.alpha() > 200 && c.value() > 200 && c.saturation() < 30 ? 1 : 0;
            }
        return l;
    };
    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"xlogo"_s) && findTask(u"xclock"_s);
    })) << titles().join(u", "_s).toStdString();
    const QImage logo = taskIcon(u"xlogo"_s), clock = taskIcon(u"xclock"_s);
    QDir().mkpath(QStringLiteral(DEZE_ARTIFACTS));
    logo.save(QStringLiteral(DEZE_ARTIFACTS) + u"/clients-xlogo-icon.png"_s);
    clock.save(QStringLiteral(DEZE_ARTIFACTS) + u"/clients-xclock-icon.png"_s);
    const int area = logo.width() * logo.height();
    const Look l = look(logo), c = look(clock);
    EXPECT_GT(l.black, area / 10) << "the logo";
    EXPECT_GT(l.clear, area / 4) << "cut out by its mask";
    EXPECT_EQ(l.white, 0);
    EXPECT_GT(c.black, clock.width() * 2) << "the clock's face";
    EXPECT_GT(c.white, clock.width() * clock.height() / 4) << "on its white ground";
}

TEST_F(ClientsOnX11, UrgencyAndDemandsAttentionMarkTheWindow)
{
    auto& asker = startAsker(u"asker"_s);
    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"asker"_s).has_value();
    }));
    const auto pid = static_cast<std::int32_t>(asker.processId());
    std::vector<bool> announced;
    QObject::connect(&bundle->workspace, &platform::Workspace::applicationAttentionChanged,
        [&](const platform::RunningApplication& app) {
            if (app.pid == pid)
                announced.push_back(app.requestsAttention);
        });
    EXPECT_FALSE(showsAttention(u"asker"_s));
    focusAlpha();

    // The urgency hint, then the window manager's state: each is announced and, with no refresh of
    // the test's, marks the tab and lists the window.
    const struct {
        QByteArray on, off;
    } sources[] = { { "urgent 1", "urgent 0" }, { "demands 1", "demands 0" } };
    for (const auto& source : sources) {
        SCOPED_TRACE(source.on.toStdString());
        announced.clear();
        tell(asker, source.on);
        EXPECT_TRUE(wait([&] { return showsAttention(u"asker"_s); }));
        EXPECT_TRUE(bundle->workspace.runningApplication(pid)->requestsAttention);
        EXPECT_EQ(bundle->workspace.runningApplication(pid)->attentionWindows.size(), 1);
        tell(asker, source.off);
        EXPECT_TRUE(wait([&] { return !showsAttention(u"asker"_s); }));
        EXPECT_FALSE(bundle->workspace.runningApplication(pid)->requestsAttention);
        EXPECT_EQ(announced, (std::vector<bool> { true, false }));
    }
}

TEST_F(ClientsOnX11, ANewWindowIconReachesTheApplicationAndIsAnnounced)
{
    auto& painter = startAsker(u"painter"_s);
    tell(painter, "icon ff0000");
    const auto pid = static_cast<std::int32_t>(painter.processId());
    const auto colour = [&] {
        const auto app = bundle->workspace.runningApplication(pid);
        if (!app || app->icon.isNull())
            return QColor();
        return app->icon.pixmap(16).toImage().pixelColor(8, 8);
    };
    ASSERT_TRUE(e2e::waitUntil([&] { return colour() == QColor(Qt::red); }, 15s));
    int announced = 0;
    QObject::connect(&bundle->workspace, &platform::Workspace::applicationIconChanged,
        [&](const platform::RunningApplication& app) {
            if (app.pid == pid && app.icon.pixmap(16).toImage().pixelColor(8, 8) == QColor(Qt::blue))
                ++announced;
        });
    tell(painter, "icon 0000ff");
    EXPECT_TRUE(e2e::waitUntil([&] { return announced == 1; }, 15s));
    EXPECT_EQ(colour(), QColor(Qt::blue));
    // A see-through icon keeps its colour and opacity (to the rounding of premultiplied pixels).
    tell(painter, "icon 80ff8000");
    ASSERT_TRUE(e2e::waitUntil([&] { return colour().alpha() == 0x80; }, 15s));
    const QColor seeThrough = colour();
    EXPECT_EQ(seeThrough.red(), 255);
    EXPECT_NEAR(seeThrough.green(), 128, 2);
    EXPECT_EQ(seeThrough.blue(), 0);
}

// An application's icon from its window is kept no larger than it is drawn (the smallest size at
// least that large, scaled down, else the largest there is); one of 1024 pixels, or a ladder of
// sizes up to it, is read whole, and so are sizes that lie past the first part read of the icon.
TEST_F(ClientsOnX11, AWindowsIconIsKeptAtTheSizeItIsDrawn)
{
    auto& ladder = startAsker(u"ladder"_s);
    const auto pid = static_cast<std::int32_t>(ladder.processId());
    const auto size = [&] {
        const auto app = bundle->workspace.runningApplication(pid);
        const auto sizes = app ? app->icon.availableSizes() : QList<QSize>();
        return sizes.size() == 1 ? sizes.front() : QSize();
    };
    const std::pair<const char*, QSize> cases[] = {
        { "icons 16 48", { 48, 48 } },
        { "icons 16 300 512", { 256, 256 } },
        { "icons 16 48", { 48, 48 } },
        { "icons 1024", { 256, 256 } },
        { "icons 16 48", { 48, 48 } },
        { "icons 16 32 48 64 128 256 512 1024", { 256, 256 } },
        { "icons 200 200 200 250", { 250, 250 } },
        { "icons 200 200 200 200 240", { 240, 240 } },
        // Past the first read a size's header is asked of the server by itself: a client packing
        // dozens of tiny sizes there gets only the first of them looked at.
        { "icons 200 200 200 200 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 16 "
          "16 16 16 16 16 16 16 16 16 16 16 16 16 16 250",
            { 200, 200 } },
    };
    for (const auto& [command, expected] : cases) {
        tell(ladder, command);
        EXPECT_TRUE(e2e::waitUntil([&] { return size() == expected; }, 15s))
            << command << ": " << size().width() << " x " << size().height();
    }
}

TEST_F(ClientsOnX11, TasksShowANewWindowIconAFallbackWithoutOneAndAnIconOnlyAdwaitaHas)
{
    writeDesktopEntry(u"DezeCalculator"_s, "Calculator", "accessories-calculator");
    auto& painter = startAsker(u"painter"_s, u"DezePainter"_s);
    startAsker(u"blank"_s, u"DezeBlank"_s);
    startAsker(u"sums"_s, u"DezeCalculator"_s);
    tell(painter, "icon ff0000");
    ASSERT_TRUE(wait([&] {
        refresh();
        return centre(taskIcon(u"painter"_s)) == QColor(Qt::red) && findTask(u"blank"_s)
            && findTask(u"sums"_s);
    })) << titles().join(u", "_s).toStdString();

    // The new icon reaches the task without a refresh of the test's.
    tell(painter, "icon 0000ff");
    EXPECT_TRUE(wait([&] { return centre(taskIcon(u"painter"_s)) == QColor(Qt::blue); }));
    refresh();
    EXPECT_EQ(centre(taskIcon(u"painter"_s)), QColor(Qt::blue)) << "and the next scan keeps it";

    // A window that sets no icon is never a blank slot: openbox gives it its default icon a moment
    // after it is managed (a change that is followed), and before that it shows the app symbol.
    const QImage blank = taskIcon(u"blank"_s);
    EXPECT_GT(drawnPixels(blank), blank.width() * 2);
    EXPECT_TRUE(wait([&] { return drawnPixels(taskIcon(u"blank"_s)) > 100; }));

    // The entry's icon name exists only in Adwaita (no hicolor copy): found through the theme.
    EXPECT_EQ(task(u"sums"_s).appName, u"Calculator"_s);
    const QImage sums = taskIcon(u"sums"_s);
    EXPECT_NE(sums.convertToFormat(QImage::Format_ARGB32),
        tracking->appIcons()
            .systemSymbol(u"app"_s, tracking->appIcons().iconPixelSize())
            .convertToFormat(QImage::Format_ARGB32));
    EXPECT_GT(drawnPixels(sums), sums.width() * sums.height() / 4);
}

// Two processes of one program draw the icon its entry names from one reading of the file.
TEST_F(ClientsOnX11, ProcessesOfOneProgramShareTheIconReadFromItsFile)
{
    const QString svg = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze-twin.svg"_s;
    QFile file(svg);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
               "<rect width='48' height='48' fill='#00ff00'/></svg>");
    file.close();
    writeDesktopEntry(u"DezeTwin"_s, "Twin", svg.toUtf8());
    auto& one = startAsker(u"twin one"_s, u"DezeTwin"_s);
    auto& two = startAsker(u"twin two"_s, u"DezeTwin"_s);
    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"twin one"_s) && findTask(u"twin two"_s);
    })) << titles().join(u", "_s).toStdString();
    const auto first = bundle->workspace.runningApplication(static_cast<std::int32_t>(one.processId()));
    const auto second = bundle->workspace.runningApplication(static_cast<std::int32_t>(two.processId()));
    ASSERT_TRUE(first && second);
    ASSERT_FALSE(first->icon.isNull());
    EXPECT_EQ(first->icon.cacheKey(), second->icon.cacheKey());
    EXPECT_EQ(centre(taskIcon(u"twin two"_s)), QColor(0, 255, 0));
}

// A picture named by a desktop entry is kept no larger than an icon is drawn, and one of absurd
// size is never decoded (the window's own icon, or none, stands in).
TEST_F(ClientsOnX11, AnIconFileIsKeptAtTheSizeItIsDrawn)
{
    const QString folder = qEnvironmentVariable("XDG_DATA_HOME");
    const auto picture = [&](const QString& name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(QColor(0, 255, 0));
        EXPECT_TRUE(image.save(folder + u'/' + name, "PNG"));
        return (folder + u'/' + name).toUtf8();
    };
    writeDesktopEntry(u"DezeLarge"_s, "Large", picture(u"deze-large.png"_s, { 2048, 1024 }));
    writeDesktopEntry(u"DezeAbsurd"_s, "Absurd", picture(u"deze-absurd.png"_s, { 9000, 4 }));
    auto& large = startAsker(u"large"_s, u"DezeLarge"_s);
    auto& absurd = startAsker(u"absurd"_s, u"DezeAbsurd"_s);
    ASSERT_TRUE(wait([&] {
        refresh();
        return findTask(u"large"_s) && findTask(u"absurd"_s);
    })) << titles().join(u", "_s).toStdString();
    const auto app = [&](QProcess& p) {
        return bundle->workspace.runningApplication(static_cast<std::int32_t>(p.processId()));
    };
    ASSERT_TRUE(app(large) && app(absurd));
    EXPECT_EQ(app(large)->icon.availableSizes(), QList<QSize> { QSize(256, 128) });
    EXPECT_EQ(app(large)->icon.pixmap(QSize(64, 32)).toImage().pixelColor(32, 16), QColor(0, 255, 0));
    const QIcon standIn = app(absurd)->icon;
    EXPECT_TRUE(standIn.isNull() || standIn.pixmap(16).toImage().pixelColor(8, 8) != QColor(0, 255, 0));
}

// The whole program beside these clients: a tab that asks for attention, a window that changes
// its icon, one with no icon and one whose icon only Adwaita has, as drawn on the screen.
TEST_F(ClientsOnX11, TheTaskbarDrawsAttentionNewIconsAndFallbacks)
{
    writeDesktopEntry(u"DezeCalculator"_s, "Calculator", "accessories-calculator");
    auto& asker = startAsker(u"asker"_s, u"DezeAsker"_s);
    auto& painter = startAsker(u"painter"_s, u"DezePainter"_s);
    startAsker(u"blank"_s, u"DezeBlank"_s);
    startAsker(u"sums"_s, u"DezeCalculator"_s);
    tell(painter, "icon ff0000");
    focusAlpha();

    e2e::keepTaskbarShown();
    e2e::DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    const QStringList titles { u"asker"_s, u"painter"_s, u"blank"_s, u"sums"_s };
    // Title to the screen rectangle of its newest button.
    const auto buttons = [&] { return e2e::paintedButtons(QString::fromUtf8(deze.readOutput())); };
    ASSERT_TRUE(e2e::waitUntil(
        [&] {
            const auto shown = buttons();
            return std::ranges::all_of(titles, [&](const QString& t) { return shown.contains(t); });
        },
        30s))
        << deze.readOutput().right(3000).toStdString();
    // How many pixels of a colour a button shows.
    const auto count = [&](const QString& path, const QString& title, auto&& matches) {
        const QImage screen(path);
        const QRect area = buttons().value(title) & screen.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += matches(screen.pixelColor(x, y)) ? 1 : 0;
        return n;
    };
    const auto red = [](QColor c) { return c.red() > 200 && c.green() < 60 && c.blue() < 60; };
    const auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 60 && c.green() < 60; };
    EXPECT_TRUE(e2e::waitUntil(
        [&] { return count(e2e::screenshot(u"deze-window-icons"_s), u"painter"_s, red) > 50; }, 10s));
    EXPECT_EQ(count(e2e::screenshot(u"deze-window-icons"_s), u"asker"_s, red), 0) << "no attention asked yet";

    tell(painter, "icon 0000ff");
    tell(asker, "urgent 1");
    QString shot;
    EXPECT_TRUE(e2e::waitUntil(
        [&] {
            shot = e2e::screenshot(u"deze-new-icon-and-attention"_s);
            return count(shot, u"painter"_s, blue) > 50;
        },
        10s));
    EXPECT_EQ(count(shot, u"painter"_s, red), 0) << "the old icon is gone";
    // The attention indicator, a red badge at the icon's corner, comes and goes with the hint.
    EXPECT_TRUE(e2e::waitUntil(
        [&] { return count(e2e::screenshot(u"deze-new-icon-and-attention"_s), u"asker"_s, red) > 20; }, 10s));
    tell(asker, "urgent 0");
    EXPECT_TRUE(e2e::waitUntil(
        [&] { return count(e2e::screenshot(u"deze-attention-cleared"_s), u"asker"_s, red) == 0; }, 10s));

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// An icon installed into the user's own hicolor theme while Deze runs reaches the tab of the
// application whose entry names it, without a restart; the theme's folders do not exist before.
TEST_F(ClientsOnX11, AnIconInstalledWhileDezeRunsReachesItsTab)
{
    writeDesktopEntry(u"DezeLate"_s, "Late", "deze-late-icon");
    startAsker(u"late"_s, u"DezeLate"_s);
    focusAlpha();
    const QString icons = qEnvironmentVariable("XDG_DATA_HOME") + u"/icons"_s;
    ASSERT_FALSE(QFileInfo::exists(icons));

    e2e::keepTaskbarShown();
    e2e::DezeProcess deze({}, { u"QT_LOGGING_RULES=deze.taskbar.debug=true"_s });
    const auto buttons = [&] { return e2e::paintedButtons(QString::fromUtf8(deze.readOutput())); };
    ASSERT_TRUE(e2e::waitUntil([&] { return buttons().contains(u"late"_s); }, 30s))
        << deze.readOutput().right(3000).toStdString();
    const auto greenIn = [&](const QString& path) {
        const QImage screen(path);
        const QRect area = buttons().value(u"late"_s) & screen.rect();
        int n = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (const QColor c = screen.pixelColor(x, y);
                    c.green() > 200 && c.red() < 60 && c.blue() < 60)
                    ++n;
        return n;
    };
    EXPECT_EQ(greenIn(e2e::screenshot(u"deze-icon-not-installed"_s)), 0);

    const QString file = icons + u"/hicolor/48x48/apps/deze-late-icon.png"_s;
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    QImage picture(48, 48, QImage::Format_ARGB32);
    picture.fill(QColor(0, 255, 0));
    ASSERT_TRUE(picture.save(file, "PNG"));
    EXPECT_TRUE(e2e::waitUntil([&] { return greenIn(e2e::screenshot(u"deze-icon-installed"_s)) > 200; }, 15s))
        << deze.readOutput().right(3000).toStdString();

    const auto status = deze.terminate(10s);
    ASSERT_TRUE(status.has_value());
    EXPECT_EQ(*status, 0);
}

// Icon names to one file, whatever kind of file it is.
class OneIconFile final : public platform::IconFiles {
public:
    OneIconFile(QString name, QString file) : name_(std::move(name)), file_(std::move(file)) { }
    QStringList bundleIconNames(const QString&) override { return {}; }
    std::optional<QString> iconFile(const QString& name, int) override
    {
        return name == name_ ? std::optional(file_) : std::nullopt;
    }

private:
    QString name_, file_;
};

// A blue picture in a FIFO that nothing writes until the test lets it go, the icon of the entry
// "deze-slow-picture" names.
struct SlowIcon {
    explicit SlowIcon(QSize size) : file(path, png(size)) { }
    static QByteArray png(QSize size)
    {
        QByteArray png;
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(0, 0, 255));
        QBuffer buffer(&png);
        EXPECT_TRUE(buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG"));
        return png;
    }
    QString path = qEnvironmentVariable("XDG_DATA_HOME") + u"/deze-slow.png"_s;
    test::HeldFifo file;
    OneIconFile icons { u"deze-slow-picture"_s, path };
};

// The X workspace that looks the slow icon up, with what it stands on, made and gone together.
struct SlowIconWorkspace {
    explicit SlowIconWorkspace(SlowIcon& slow) : workspace(windows, paths, scheduler, slow.icons) { }
    native::QtScheduler scheduler;
    native::XdgPaths paths;
    x11::X11Connection connection;
    x11::X11Clients windows { connection };
    x11::X11Workspace workspace;
};

// A picture that is slow to read (a FIFO nothing writes yet) holds no one asking for the
// applications: the task is there without it, and gets it once it is in.
TEST_F(ClientsOnX11, AnIconFileSlowToReadComesLater)
{
    SlowIcon slow({ 48, 48 });
    ASSERT_TRUE(slow.file.isValid());
    writeDesktopEntry(u"DezeSlow"_s, "Slow", "deze-slow-picture");
    auto& asker = startAsker(u"slow"_s, u"DezeSlow"_s);
    const auto pid = static_cast<std::int32_t>(asker.processId());
    SlowIconWorkspace desk { slow };
    auto& workspace = desk.workspace;
    QImage toldIcon;
    QObject::connect(&workspace, &platform::Workspace::applicationIconChanged,
        [&](const platform::RunningApplication& app) {
            if (app.pid == pid && !app.icon.isNull())
                toldIcon = app.icon.pixmap(48).toImage();
        });

    std::optional<platform::RunningApplication> before;
    ASSERT_TRUE(wait([&] { return (before = workspace.runningApplication(pid)).has_value(); }));
    EXPECT_FALSE(slow.file.written()) << "the application was not told before its icon file was written";
    EXPECT_NE(
        before->icon.isNull() ? QColor() : centre(before->icon.pixmap(48).toImage()), QColor(0, 0, 255));

    slow.file.letGo();
    EXPECT_TRUE(wait([&] { return centre(toldIcon) == QColor(0, 0, 255); }));
    const auto after = workspace.runningApplication(pid);
    ASSERT_TRUE(after.has_value());
    ASSERT_FALSE(after->icon.isNull());
    EXPECT_EQ(centre(after->icon.pixmap(48).toImage()), QColor(0, 0, 255));
}

// The workspace goes while a picture is still read (the program quits on a disk that does not
// answer): its end waits not for the read, and the read, once let go, decodes nothing (Qt's image
// readers may be going by then) and finds nothing of the workspace. The picture is one of absurd
// size, whose decode says so.
TEST_F(ClientsOnX11, TheWorkspaceGoesWhileAnIconFileIsStillRead)
{
    const test::RecordedLog log;
    SlowIcon slow({ 9000, 4 });
    ASSERT_TRUE(slow.file.isValid());
    writeDesktopEntry(u"DezeSlow"_s, "Slow", "deze-slow-picture");
    auto& asker = startAsker(u"slow"_s, u"DezeSlow"_s);
    const auto pid = static_cast<std::int32_t>(asker.processId());
    {
        // Gone together, as when the program ends: the scheduler drops what the workspace left.
        SlowIconWorkspace desk { slow };
        ASSERT_TRUE(wait([&] { return desk.workspace.runningApplication(pid).has_value(); }));
        ASSERT_TRUE(slow.file.readerCame());
    }
    EXPECT_FALSE(slow.file.written()) << "the workspace was gone before its read was let go";
    slow.file.letGo();
    EXPECT_TRUE(slow.file.readerLeft());
    QCoreApplication::processEvents(); // nothing was posted to the workspace that went
    EXPECT_EQ(log.linesWith(u"is not read"_s), QStringList {}) << "decoded after the workspace went";
}

} // namespace
