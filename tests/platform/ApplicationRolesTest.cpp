/*
 * Checks how a program is chosen from desktop entries and mimeapps lists, on files written into a
 * temporary folder. The fixture writes the files and hands out an environment and folders that
 * point at them. A DesktopEntries is built on the folders, a MimeAppsDefaultHandlers on the list
 * files and those entries, and an ApplicationRoles on both. The first tests ask the handlers for
 * the default of a type or scheme; the later ones ask the roles which entry stands for a macOS
 * bundle identifier. Files are written before the objects that read them, except where a later
 * change is the point.
 */
#include "platform/linux/ApplicationRoles.h"
#include "platform/linux/DesktopEntries.h"
#include "platform/linux/MimeAppsDefaultHandlers.h"
#include "platform/sim/SimDefaultHandlers.h"
#include "support/HeldPool.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace deze::native {
namespace {

// A home with its XDG folders, a system data folder and a system configuration folder.
class XdgTree : public ::testing::Test {
protected:
    // Made anew for each test and deleted with it, so no test sees the entries or lists of
    // another.
    QTemporaryDir root;
    QString path(const QString& relative) const { return root.path() + u'/' + relative; }
    // Overwrites in place, so a file that exists keeps its inode and gets a new modification time.
    // The folder is the path less its last section: "home/.config/mimeapps.list" makes
    // "home/.config". A failed open ends only this helper, not the test that called it.
    void write(const QString& relative, const QByteArray& text)
    {
        const QString file = path(relative);
        QDir().mkpath(file.section(u'/', 0, -2));
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(text);
    }
    // The id is given without its suffix: "vim" writes usr/share/applications/vim.desktop with the
    // name and command "vim". The extra text lands inside the [Desktop Entry] group, so it must be
    // whole key lines, each with its line end.
    void entry(
        const QString& id, const QByteArray& extra = {}, const QString& folder = u"usr/share/applications"_s)
    {
        write(folder + u'/' + id + u".desktop"_s,
            "[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\nExec=" + id.toUtf8() + "\n"
                + extra);
    }
    // Starts from an empty environment, not the process's own, so the folders and desktop of the
    // machine that runs the tests cannot leak in. With no desktop given, XDG_CURRENT_DESKTOP stays
    // unset rather than empty.
    QProcessEnvironment environment(const QString& desktop = {}) const
    {
        QProcessEnvironment env;
        env.insert(u"HOME"_s, path(u"home"_s));
        env.insert(u"XDG_CONFIG_HOME"_s, path(u"home/.config"_s));
        env.insert(u"XDG_DATA_HOME"_s, path(u"home/.local/share"_s));
        env.insert(u"XDG_CONFIG_DIRS"_s, path(u"etc/xdg"_s));
        env.insert(u"XDG_DATA_DIRS"_s, path(u"usr/share"_s));
        if (!desktop.isEmpty())
            env.insert(u"XDG_CURRENT_DESKTOP"_s, desktop);
        return env;
    }
    // The user's folder stands before the system's, the same order in which environment() makes
    // the list files come.
    QStringList applicationFolders() const
    {
        return { path(u"home/.local/share/applications"_s), path(u"usr/share/applications"_s) };
    }
};

TEST_F(XdgTree, TheListFilesFollowTheLookupOrderWithEachDesktopsOwnListFirst)
{
    // Two desktops give three lists in each of the four folders, twelve in all. The names are
    // split at the colon, put in lower case and kept in their order, so xfce comes before gnome.
    const QStringList files = MimeAppsDefaultHandlers::standardListFiles(environment(u"XFCE:GNOME"_s));
    const QStringList expected { path(u"home/.config/xfce-mimeapps.list"_s),
        path(u"home/.config/gnome-mimeapps.list"_s), path(u"home/.config/mimeapps.list"_s),
        path(u"etc/xdg/xfce-mimeapps.list"_s), path(u"etc/xdg/gnome-mimeapps.list"_s),
        path(u"etc/xdg/mimeapps.list"_s), path(u"home/.local/share/applications/xfce-mimeapps.list"_s),
        path(u"home/.local/share/applications/gnome-mimeapps.list"_s),
        path(u"home/.local/share/applications/mimeapps.list"_s),
        path(u"usr/share/applications/xfce-mimeapps.list"_s),
        path(u"usr/share/applications/gnome-mimeapps.list"_s),
        path(u"usr/share/applications/mimeapps.list"_s) };
    EXPECT_EQ(files, expected);

    // Unset or relative folders fall back to the standard ones.
    QProcessEnvironment bare;
    // Only HOME is usable here: the configuration and data folders are derived from it, and the
    // relative XDG_DATA_DIRS is dropped as a whole in favour of the two standard folders. No
    // desktop is named, so each folder has one list.
    bare.insert(u"HOME"_s, u"/h"_s);
    bare.insert(u"XDG_DATA_DIRS"_s, u"relative/share"_s);
    EXPECT_EQ(MimeAppsDefaultHandlers::standardListFiles(bare),
        (QStringList { u"/h/.config/mimeapps.list"_s, u"/etc/xdg/mimeapps.list"_s,
            u"/h/.local/share/applications/mimeapps.list"_s, u"/usr/local/share/applications/mimeapps.list"_s,
            u"/usr/share/applications/mimeapps.list"_s }));
}

TEST_F(XdgTree, TheDefaultIsTheFirstInstalledChoiceOfTheFirstListThatHasOne)
{
    for (const char* id : { "firefox", "chromium", "org.gnome.gedit", "mousepad", "vim", "eog", "nautilus" })
        entry(QString::fromLatin1(id));
    // Both this entry and gimp open image/jpeg; the user's list below takes the type away from
    // this one, which leaves gimp.
    entry(u"org.gnome.eog"_s, "MimeType=image/jpeg;image/png;\n");
    entry(u"gimp"_s, "MimeType=image/jpeg;\n");
    write(u"home/.config/xfce-mimeapps.list"_s, "[Default Applications]\ntext/plain=mousepad.desktop\n");
    write(u"home/.config/mimeapps.list"_s,
        "# the user's choices\n[Default "
        "Applications]\nx-scheme-handler/https=gone.desktop;chromium.desktop;\n"
        "text/plain=org.gnome.gedit.desktop\n[Added Associations]\ninode/directory=gone.desktop;\n"
        "[Removed Associations]\nimage/jpeg=org.gnome.eog.desktop;\n");
    // Names an installed default for both https and text/plain, so it would win if the order of
    // the lists were not kept. Its added association for folders counts because the user's list
    // names only an entry that is not installed.
    write(u"usr/share/applications/mimeapps.list"_s,
        "[Default Applications]\nx-scheme-handler/https=firefox.desktop\ntext/plain=vim.desktop\n"
        "[Added Associations]\ninode/directory=nautilus.desktop;\n");
    DesktopEntries entries(applicationFolders());

    // No id stands for a type that neither a list nor an entry names, such as text/calendar.
    struct Case {
        const char* desktop;
        const char* type;
        std::optional<QString> id;
    };
    const Case cases[] = {
        { "", "x-scheme-handler/https", u"chromium"_s }, // an uninstalled first choice is passed over
        { "", "text/plain", u"org.gnome.gedit"_s }, // the user's list before the system's
        { "XFCE", "text/plain", u"mousepad"_s }, // the desktop's own list first
        { "", "inode/directory", u"nautilus"_s }, // no default: the added associations
        { "", "image/jpeg", u"gimp"_s }, // then the entries that name it, less the removed ones
        { "", "text/calendar", std::nullopt },
    };
    // The desktop decides which list files are looked at, so each case gets its own handlers; the
    // entries are the same for all of them.
    for (const Case& c : cases) {
        MimeAppsDefaultHandlers handlers(
            MimeAppsDefaultHandlers::standardListFiles(environment(QString::fromLatin1(c.desktop))), entries);
        EXPECT_EQ(handlers.defaultApplication(QString::fromLatin1(c.type)), c.id)
            << c.type << " " << c.desktop;
    }

    // A change of the user's choice shows at the next question.
    MimeAppsDefaultHandlers handlers(MimeAppsDefaultHandlers::standardListFiles(environment()), entries);
    // The handlers above were made while this list still chose gedit. The answer vim shows that
    // the content is not fixed when they are made.
    write(u"home/.config/mimeapps.list"_s, "[Default Applications]\ntext/plain=vim.desktop\n");
    EXPECT_EQ(handlers.defaultApplication(u"text/plain"_s), u"vim"_s);
}

// The lists are kept parsed between questions; each change of a file shows at the next one.
TEST_F(XdgTree, AListIsReadAgainWhenItChangesIsReplacedRemovedOrCreated)
{
    for (const char* id : { "gedit", "mousepad", "vim" })
        entry(QString::fromLatin1(id));
    // The system's list answers whenever the user has none: vim is expected before the first step
    // and again after the removal.
    write(u"usr/share/applications/mimeapps.list"_s, "[Default Applications]\ntext/plain=vim.desktop\n");
    DesktopEntries entries(applicationFolders());
    MimeAppsDefaultHandlers handlers(MimeAppsDefaultHandlers::standardListFiles(environment()), entries);
    const QString user = u"home/.config/mimeapps.list"_s;
    // Sets the modification time to the same instant ago, so only the content or the inode differs.
    const auto age = [&](const QString& relative, int seconds) {
        // The access time comes first and the modification time second. Both are a whole second
        // plus 250 nanoseconds, so two files given the same age within one second carry equal
        // times.
        const timespec times[2]
            = { { std::time(nullptr) - seconds, 250 }, { std::time(nullptr) - seconds, 250 } };
        // A failure here leaves only the lambda; the test goes on and reports it.
        ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path(relative)).constData(), times, 0), 0);
    };
    // The time is set after the write, since writing moves it to now.
    const auto choose = [&](const char* id, int seconds) {
        write(user, "[Default Applications]\ntext/plain=" + QByteArray(id) + ".desktop\n");
        age(user, seconds);
    };

    // The steps run in the order of the table and each starts from the file the one before it
    // left, so they cannot be moved or run alone without changing what they check.
    struct Case {
        const char* change;
        std::function<void()> make;
        const char* expected;
    };
    const Case cases[] = {
        { "created", [&] { choose("gedit", 100); }, "gedit" },
        // gedit and vim have the same length: the size stays, the time moves.
        { "same size, later", [&] { choose("vim", 50); }, "vim" },
        { "same size, just written",
            [&] { write(user, "[Default Applications]\ntext/plain=gedit.desktop\n"); }, "gedit" },
        { "same size and time, replaced by a rename",
            [&] {
                choose("vim", 40);
                // The answer is not needed, only the read: it makes the vim list the one that is
                // kept parsed when the rename comes. Without it the handlers would still hold the
                // list of the step before.
                handlers.defaultApplication(u"text/plain"_s);
                write(user + u".new"_s, "[Default Applications]\ntext/plain=gedit.desktop\n");
                age(user + u".new"_s, 40);
                // The rename carries over the new file's inode and its set time, where writing in
                // place would keep the old inode. The system call is used because QFile::rename
                // refuses a target that exists.
                ASSERT_EQ(::rename(QFile::encodeName(path(user + u".new"_s)).constData(),
                              QFile::encodeName(path(user)).constData()),
                    0);
            },
            "gedit" },
        { "removed", [&] { ASSERT_TRUE(QFile::remove(path(user))); }, "vim" },
        { "created again", [&] { choose("mousepad", 30); }, "mousepad" },
    };
    // Asked before the user's list exists, so the handlers have already looked for it in vain when
    // the first step creates it.
    EXPECT_EQ(handlers.defaultApplication(u"text/plain"_s), u"vim"_s);
    for (const Case& c : cases) {
        c.make();
        EXPECT_EQ(handlers.defaultApplication(u"text/plain"_s), QString::fromLatin1(c.expected)) << c.change;
        // Asked again without a change, the kept parse gives the same answer.
        EXPECT_EQ(handlers.chosenApplications(u"text/plain"_s).value(0), QString::fromLatin1(c.expected))
            << c.change;
    }
}

// The defaults are set by hand in a simulated handler, so the answers depend on the entries and
// the roles' own rules and on no list file.
TEST_F(XdgTree, EachIdentifierOfTheOtherPlatformStandsForTheEntryThatPlaysItsRole)
{
    entry(u"firefox"_s);
    entry(u"org.gnome.Nautilus"_s);
    entry(u"mousepad"_s);
    entry(u"org.gnome.eog"_s);
    entry(u"thunderbird"_s);
    entry(u"debian-xterm"_s, "Categories=System;TerminalEmulator;\n");
    // First of the three terminals by id, but hidden, so it must lose. Of the two shown ones
    // "debian-xterm" sorts before "org.gnome.Terminal" and is the answer.
    entry(u"aaa-hidden-term"_s, "Categories=TerminalEmulator;\nNoDisplay=true\n");
    entry(u"org.gnome.Terminal"_s, "Categories=GNOME;GTK;System;TerminalEmulator;\n");
    entry(u"htop"_s, "Categories=ConsoleOnly;System;Monitor;\n");
    entry(u"xfce-settings-manager"_s, "Categories=XFCE;GTK;Settings;DesktopSettings;\n");
    // Shares the Settings category with the entry above but lacks DesktopSettings, and must not be
    // taken for the settings program.
    entry(u"xfce4-appearance-settings"_s, "Categories=XFCE;Settings;\n");
    entry(u"galculator"_s, "Categories=GTK;Utility;Calculator;\n");
    entry(u"org.gnome.Polari"_s, "Categories=GNOME;GTK;Network;Chat;InstantMessaging;\n");
    entry(u"jami"_s, "Categories=Network;Telephony;VideoConference;\n");
    // This and the two screenshot programs below carry no categories or types, so they can be
    // found by their ids alone.
    entry(u"chromium"_s);
    entry(u"xfce4-screenshooter"_s);
    entry(u"org.flameshot.Flameshot"_s);
    DesktopEntries entries(applicationFolders());
    sim::SimDefaultHandlers handlers;
    // Keyed by type or by scheme handler. The calendar's default names an entry that was not
    // written, and no entry has a calendar category to fall back on, so that role stays empty.
    handlers.defaults
        = { { u"x-scheme-handler/https"_s, u"firefox"_s }, { u"inode/directory"_s, u"org.gnome.Nautilus"_s },
              { u"text/plain"_s, u"mousepad"_s }, { u"image/jpeg"_s, u"org.gnome.eog"_s },
              { u"x-scheme-handler/mailto"_s, u"thunderbird"_s }, { u"text/calendar"_s, u"gone"_s } };
    ApplicationRoles roles(entries, handlers);

    const std::pair<const char*, std::optional<QString>> cases[] = {
        { "com.apple.Safari", u"firefox"_s }, { "com.apple.finder", u"org.gnome.Nautilus"_s },
        { "com.apple.TextEdit", u"mousepad"_s }, { "com.apple.Photos", u"org.gnome.eog"_s },
        { "com.apple.mail", u"thunderbird"_s },
        { "com.apple.iCal", std::nullopt }, // its default is not installed
        { "com.apple.Terminal", u"debian-xterm"_s }, // shown entries before hidden ones, then by id
        { "com.apple.ActivityMonitor", u"htop"_s },
        { "com.apple.systempreferences", u"xfce-settings-manager"_s },
        { "com.apple.calculator", u"galculator"_s }, { "com.google.Chrome", u"chromium"_s },
        { "com.apple.screenshot.launcher", u"xfce4-screenshooter"_s }, // Xfce's before Flameshot
        { "com.apple.Notes", std::nullopt }, // none of the known note keepers
        { "com.apple.MobileSMS", u"org.gnome.Polari"_s }, { "com.apple.FaceTime", u"jami"_s },
        { "com.apple.shortcuts", std::nullopt }, // no part this desktop plays
        { "com.apple.safari", std::nullopt }, // names are exact
    };
    for (const auto& [identifier, id] : cases)
        EXPECT_EQ(roles.desktopId(QString::fromLatin1(identifier)), id) << identifier;

    // The first installed of the known entries.
    entry(u"google-chrome"_s);
    // Three more entries are added and both objects are built anew on the larger set. Chromium is
    // still installed and sorts first by id, yet google-chrome is expected: known programs are
    // tried in a set order of their own. The same holds for GNOME's screenshot program against
    // Xfce's.
    entry(u"org.gnome.Screenshot"_s);
    entry(u"xpad"_s);
    DesktopEntries more(applicationFolders());
    ApplicationRoles again(more, handlers);
    EXPECT_EQ(again.desktopId(u"com.google.Chrome"_s), u"google-chrome"_s);
    EXPECT_EQ(again.desktopId(u"com.apple.screenshot.launcher"_s), u"org.gnome.Screenshot"_s);
    EXPECT_EQ(again.desktopId(u"com.apple.Notes"_s), u"xpad"_s);
}

// The desktop's defaults first (and those it would open the type with next), then the role's
// categories, then the well-known programs; never an entry hidden from menus or a library's tool.
TEST_F(XdgTree, ARoleIsTheDefaultThenTheCategoryThenAKnownProgramAndNeverAHiddenEntryOrALibraryTool)
{
    // What a Debian desktop with ImageMagick, LXQt's viewer and galculator installs.
    entry(u"display-im6.q16"_s, "Categories=Graphics;\nMimeType=image/png;image/jpeg;\n");
    entry(u"lximage-qt"_s, "Categories=Graphics;Viewer;\nMimeType=image/png;\n");
    entry(u"galculator"_s, "Categories=GTK;Utility;\n");
    // Hidden, though it names the scheme and is made the default below; the role must go on to the
    // shown browser while the handlers still report this one.
    entry(u"hidden-browser"_s,
        "NoDisplay=true\nCategories=Network;WebBrowser;\nMimeType=x-scheme-handler/https;\n");
    entry(u"browser"_s, "Categories=Network;WebBrowser;\nMimeType=x-scheme-handler/https;\n");
    entry(u"calendar-tool"_s, "Categories=Office;Calendar;\n");
    // The only entry with the Email category, so once it is passed over the category has nothing
    // left and thunderbird is found by its id.
    entry(u"hidden-mail"_s, "NoDisplay=true\nCategories=Email;\n");
    entry(u"thunderbird"_s);
    // Would be the first file manager by id, which shows that pcmanfm-qt is chosen because the
    // list names it.
    entry(u"org.gnome.Nautilus"_s, "Categories=System;FileManager;\n");
    entry(u"pcmanfm-qt"_s, "Categories=System;FileManager;\nMimeType=inode/directory;\n");
    write(u"home/.config/mimeapps.list"_s,
        "[Default Applications]\nx-scheme-handler/https=hidden-browser.desktop;\n"
        "inode/directory=pcmanfm-qt.desktop\nimage/png=display-im6.q16.desktop\n");
    DesktopEntries entries(applicationFolders());
    // The handlers that read real lists are used here, since the order under test mixes what the
    // lists say with what the entries claim to open.
    MimeAppsDefaultHandlers handlers(MimeAppsDefaultHandlers::standardListFiles(environment()), entries);
    ApplicationRoles roles(entries, handlers);

    const struct {
        const char* identifier;
        std::optional<QString> id;
        const char* why;
    } cases[] = {
        { "com.apple.finder", u"pcmanfm-qt"_s, "the desktop's default, before the category's first" },
        { "com.apple.Safari", u"browser"_s,
            "the hidden default passed over for the next that opens the scheme" },
        { "com.apple.Photos", u"lximage-qt"_s, "ImageMagick's viewer passed over, even as the default" },
        { "com.apple.iCal", u"calendar-tool"_s, "no default for text/calendar: its category" },
        { "com.apple.calculator", u"galculator"_s, "no Calculator category: a well-known calculator" },
        { "com.apple.mail", u"thunderbird"_s, "the hidden mail entry passed over for a known one" },
        { "com.apple.Notes", std::nullopt, "nothing plays it" },
    };
    // Each role is asked of the same objects, and the reason is printed with a mismatch, so a
    // failure names the rule that broke.
    for (const auto& c : cases)
        EXPECT_EQ(roles.desktopId(QString::fromLatin1(c.identifier)), c.id) << c.identifier << ": " << c.why;

    // Who the desktop would open each type with, in order: the basis of the first step.
    EXPECT_EQ(handlers.defaultApplications(u"x-scheme-handler/https"_s),
        (QStringList { u"hidden-browser"_s, u"browser"_s }));
    EXPECT_EQ(handlers.defaultApplication(u"x-scheme-handler/https"_s), u"hidden-browser"_s)
        << "the desktop's own answer stays as it is";
    // The entry is taken straight from its id, so both must be among those written above; the
    // check looks at the entry itself, not at who is the default.
    EXPECT_TRUE(ApplicationRoles::isLibraryTool(*entries.byId(u"display-im6.q16"_s)));
    EXPECT_FALSE(ApplicationRoles::isLibraryTool(*entries.byId(u"lximage-qt"_s)));
}

// While every entry is still read aside, a role the lists name an installed default for is
// answered from that default's own file, without waiting; one whose answer needs every entry (the
// entries that open its type, its category) is not known until the read is in, and then is
// answered as a role asked after the read is.
TEST_F(XdgTree, BeforeEveryEntryIsInOnlyARoleTheListsNameIsKnown)
{
    entry(u"firefox"_s, "Categories=Network;WebBrowser;\nMimeType=x-scheme-handler/https;\n");
    // Sorts before firefox and opens the same scheme. If the role were answered from the entries
    // instead of the list, this one would come out.
    entry(u"a-browser"_s, "Categories=Network;WebBrowser;\nMimeType=x-scheme-handler/https;\n");
    entry(u"pcmanfm-qt"_s, "Categories=System;FileManager;\nMimeType=inode/directory;\n");
    entry(u"debian-xterm"_s, "Categories=System;TerminalEmulator;\n");
    entry(u"mousepad"_s, "Categories=Utility;TextEditor;\n");
    entry(u"hidden-viewer"_s, "NoDisplay=true\nMimeType=image/png;\n");
    entry(u"lximage-qt"_s, "Categories=Graphics;Viewer;\nMimeType=image/png;\n");
    entry(u"google-chrome"_s);
    write(u"home/.config/mimeapps.list"_s,
        "[Default Applications]\nx-scheme-handler/https=firefox.desktop\ntext/plain=gone.desktop\n"
        "image/png=hidden-viewer.desktop\n[Added "
        "Associations]\nx-scheme-handler/mailto=thunderbird.desktop\n");
    // Lies in the user's folder, not the system's, so the lookup of a single entry's file has to
    // try both folders.
    entry(u"thunderbird"_s, {}, u"home/.local/share/applications"_s);

    // Keeps the read from running until it is released. Declared before the entries, so the pool
    // is still there when they are destroyed.
    test::HeldPool held;
    // A question that waits for every entry lets the read go after a while, and fails below
    // instead of hanging.
    QSemaphore asked;
    std::unique_ptr<QThread> guard(QThread::create([&] {
        // Waits up to five seconds for the main thread to say that its questions are done. If that
        // comes in time the guard ends without touching the read; otherwise it frees the read and
        // so the blocked question.
        if (!asked.tryAcquire(1, 5000))
            held.release();
    }));
    // From here to the wait below the checks are EXPECT, not ASSERT: leaving the test early would
    // destroy a thread that still runs, which aborts the program.
    guard->start();
    DesktopEntries entries(applicationFolders());
    int told = 0;
    // The callback counts instead of setting a flag, so the wait below needs exactly one report
    // that the read is done.
    entries.readAside([&] { ++told; }, &held.pool);
    MimeAppsDefaultHandlers handlers(MimeAppsDefaultHandlers::standardListFiles(environment()), entries);
    ApplicationRoles roles(entries, handlers);

    // The id is the final answer. For a role not known while reading it is compared only after the
    // read, and until then no id may be given.
    const struct {
        const char* identifier;
        bool knownWhileReading;
        std::optional<QString> id;
        const char* why;
    } cases[] = {
        { "com.apple.Safari", true, u"firefox"_s, "the lists' default, before the first browser by id" },
        { "com.apple.mail", true, u"thunderbird"_s, "an added association, in the user's own folder" },
        { "com.google.Chrome", true, u"google-chrome"_s, "a known program: its own file" },
        { "com.apple.shortcuts", true, std::nullopt, "no part here" },
        { "com.apple.finder", false, u"pcmanfm-qt"_s, "no default: the entries that open folders" },
        { "com.apple.Terminal", false, u"debian-xterm"_s, "by category only" },
        { "com.apple.TextEdit", false, u"mousepad"_s, "the default is not installed" },
        { "com.apple.Photos", false, u"lximage-qt"_s, "the default is hidden from menus" },
    };
    for (const auto& c : cases) {
        const auto now = roles.answerNow(QString::fromLatin1(c.identifier));
        EXPECT_EQ(now.known, c.knownWhileReading) << c.identifier << ": " << c.why;
        // The blocking question is asked only for roles that are known already; for the others it
        // would wait for the read that is held back.
        if (c.knownWhileReading) {
            EXPECT_EQ(now.desktopId, c.id) << c.identifier << ": " << c.why;
            EXPECT_EQ(roles.desktopId(QString::fromLatin1(c.identifier)), c.id) << c.identifier;
        } else
            EXPECT_EQ(now.desktopId, std::nullopt) << c.identifier << ": nothing drawn in its place";
    }
    // Still reading means that the guard did not step in, so the answers above came without the
    // full read.
    EXPECT_TRUE(entries.readingFirst()) << "no question waited for every entry";
    asked.release();
    // The guard uses the pool and the semaphore by reference, so it must end before they do. It is
    // also done before the read is released on purpose.
    guard->wait();

    held.release();
    ASSERT_TRUE(test::pumpUntil([&] { return told == 1; }, 5000));
    // The same table again, now with every role known. The answers given early must not have
    // changed: Safari is still firefox, although a-browser has been read too.
    for (const auto& c : cases) {
        const auto now = roles.answerNow(QString::fromLatin1(c.identifier));
        EXPECT_TRUE(now.known) << c.identifier;
        EXPECT_EQ(now.desktopId, c.id) << c.identifier << ": " << c.why;
        EXPECT_EQ(roles.desktopId(QString::fromLatin1(c.identifier)), c.id) << c.identifier;
    }
}

} // namespace
} // namespace deze::native
