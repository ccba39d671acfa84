/*
 * Checks what is read from the desktop entries of several application folders: which applications
 * are listed, under which localised name, and which URL schemes they declare. The locale test
 * calls static functions on plain values. The others write small entries into a temporary home,
 * scan them and compare sorted or looked-up results, so the order of a scan is left open.
 */
#include "platform/linux/XdgInstalledApplications.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using native::XdgInstalledApplications;

TEST(XdgInstalledApplications, LocaleKeysRunFromTheMostToTheLeastExact)
{
    struct Case {
        QString locale;
        QStringList keys;
    };
    // The encoding is dropped, then the country and the modifier are taken away step by step:
    // de_AT@euro, de_AT, de@euro, de. The C and POSIX locales and an empty one give no keys, which
    // leaves the plain Name.
    const Case cases[] = {
        { u"de_AT.UTF-8@euro"_s, { u"de_AT@euro"_s, u"de_AT"_s, u"de@euro"_s, u"de"_s } },
        { u"pt_BR.UTF-8"_s, { u"pt_BR"_s, u"pt"_s } },
        { u"sr@latin"_s, { u"sr@latin"_s, u"sr"_s } },
        { u"fr"_s, { u"fr"_s } },
        { u"C.UTF-8"_s, {} },
        { u"POSIX"_s, {} },
        { QString(), {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(XdgInstalledApplications::localeKeys(c.locale), c.keys) << c.locale.toStdString();

    // The variables pile up in one environment, so each check shows the new one winning over those
    // already set: LC_ALL over LC_MESSAGES over LANG.
    QProcessEnvironment env;
    env.insert(u"LANG"_s, u"en_GB.UTF-8"_s);
    EXPECT_EQ(XdgInstalledApplications::messagesLocale(env), u"en_GB.UTF-8"_s);
    env.insert(u"LC_MESSAGES"_s, u"de_DE.UTF-8"_s);
    EXPECT_EQ(XdgInstalledApplications::messagesLocale(env), u"de_DE.UTF-8"_s);
    env.insert(u"LC_ALL"_s, u"fr_FR.UTF-8"_s);
    EXPECT_EQ(XdgInstalledApplications::messagesLocale(env), u"fr_FR.UTF-8"_s);
}

// The user's folder comes first: its entry of an id wins, and its hidden one takes the id away;
// entries of another type and those not to be shown are left out; subfolders give ids with "-".
TEST(XdgInstalledApplications, OneEntryPerIdTheFirstFolderWinningNamedInTheUsersLanguage)
{
    TempHome home;
    const QString user = home.path() + u"/user/applications"_s;
    const QString system = home.path() + u"/system/applications"_s;
    // Adds the group heading itself, so the bodies below begin directly with keys.
    const auto write = [](const QString& path, const QByteArray& body) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\n" + body);
    };
    write(system + u"/editor.desktop"_s, "Type=Application\nName=System Editor\nExec=editor\n");
    write(user + u"/editor.desktop"_s, "Type=Application\nName=My Editor\nExec=editor\n");
    write(system + u"/gone.desktop"_s, "Type=Application\nName=Gone\nExec=gone\n");
    write(user + u"/gone.desktop"_s, "Type=Application\nName=Gone\nHidden=true\n");
    write(system + u"/quiet.desktop"_s, "Type=Application\nName=Quiet\nNoDisplay=true\nExec=quiet\n");
    write(system + u"/site.desktop"_s, "Type=Link\nName=Site\nURL=https://example.org\n");
    // Has both a language and a country name: de_DE finds no key of its own and falls back to
    // "Werkzeug", while de_AT gets "Werkzeug (AT)".
    write(system + u"/vendor/tool.desktop"_s,
        "Type=Application\nName=Tool\nName[de]=Werkzeug\nName[de_AT]=Werkzeug (AT)\nExec=tool\n");
    // The translated name stands before the plain one and the type comes after both, so the result
    // must not depend on the order of the keys.
    write(system + u"/files.desktop"_s, "Name[de]=Dateien\nName=Files\nType=Application\nExec=files\n");
    write(system + u"/xterm.desktop"_s, "Type=Application\nName=XTerm\nExec=xterm\n");
    // The last folder does not exist; a scan has to pass over it.
    const QStringList folders { user, system, home.path() + u"/missing/applications"_s };

    // Gives folder and name as one text, with the changing path of the temporary home cut off.
    // This shows which folder's entry won, not only its name.
    const auto names = [&](const QString& locale) {
        QStringList out;
        for (const auto& found : XdgInstalledApplications(folders, locale).scan())
            out << QFileInfo(found.path).path().mid(home.path().size()) + u':' + found.name;
        out.sort();
        return out;
    };
    EXPECT_EQ(names(u"C"_s),
        (QStringList { u"/system/applications/vendor:Tool"_s, u"/system/applications:Files"_s,
            u"/system/applications:XTerm"_s, u"/user/applications:My Editor"_s }));
    EXPECT_EQ(names(u"de_DE.UTF-8"_s),
        (QStringList { u"/system/applications/vendor:Werkzeug"_s, u"/system/applications:Dateien"_s,
            u"/system/applications:XTerm"_s, u"/user/applications:My Editor"_s }));
    // The vendor entry is first after sorting because "/" comes before ":" in character order.
    EXPECT_EQ(names(u"de_AT.UTF-8"_s).front(), u"/system/applications/vendor:Werkzeug (AT)"_s);
}

} // namespace
} // namespace deze::test

namespace deze::test {
namespace {

// Schemes come from every entry of the folders, nested ones too, as declared: trimmed, each
// spelling once (a case-only pair stays two), an empty one dropped; hidden files and other
// types are passed over.
TEST(XdgInstalledApplications, DeclaredSchemesAreTheSchemeHandlerTypesOfEveryEntry)
{
    TempHome home;
    const QString user = home.path() + u"/user/applications"_s;
    const QString system = home.path() + u"/system/applications"_s;
    const auto write = [](const QString& path, const QByteArray& body) {
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=App\nExec=app\n" + body);
    };
    // The spaces around MyApp are trimmed and text/plain is ignored, being no scheme handler.
    write(user + u"/mail.desktop"_s, "MimeType=x-scheme-handler/mailto;text/plain;x-scheme-handler/ MyApp ;\n");
    write(system + u"/vendor/nested.desktop"_s, "MimeType=x-scheme-handler/myapp;x-scheme-handler/;\n");
    // An entry with NoDisplay is not listed as an application, yet its schemes count. The prefix
    // matches in any case, and the last type needs no semicolon after it.
    write(system + u"/browser.desktop"_s, "NoDisplay=true\nMimeType=X-Scheme-Handler/https;x-scheme-handler/mailto\n");
    write(system + u"/.hidden.desktop"_s, "MimeType=x-scheme-handler/secret;\n");

    XdgInstalledApplications applications({ user, system }, QString());
    QStringList schemes = applications.declaredURLSchemes();
    // Capitals sort before small letters, which puts MyApp first and myapp last.
    schemes.sort();
    EXPECT_EQ(schemes, (QStringList { u"MyApp"_s, u"https"_s, u"mailto"_s, u"myapp"_s }));
}

// An entry whose TryExec program is not there stands for an application not installed: a
// program by name is looked for along PATH, one by path must be there and runnable.
TEST(XdgInstalledApplications, AnEntryWhoseTryExecProgramIsMissingIsNotListed)
{
    TempHome home;
    const QString folder = home.path() + u"/applications"_s;
    const QString bin = home.path() + u"/bin"_s;
    QDir().mkpath(folder);
    QDir().mkpath(bin);
    const auto write = [](const QString& path, const QByteArray& body) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
    };
    write(bin + u"/deze-present-tool"_s, "#!/bin/sh\n");
    // The execute permission is what sets this file apart from the next one, which has the same
    // content but must be refused.
    QFile::setPermissions(
        bin + u"/deze-present-tool"_s, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    write(bin + u"/deze-not-runnable"_s, "#!/bin/sh\n");
    // PATH belongs to the whole process, so the old value is kept and put back after the scan,
    // before the results are compared.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin) + ':' + path);
    struct Case {
        const char* name;
        QByteArray tryExec;
        bool listed;
    };
    // A case's name serves as file name and as Name key, which is how the results are looked up
    // later. The entries all share Exec=tool, a program this test never creates, so TryExec alone
    // makes the difference between them.
    const Case cases[] = {
        { "ByName", "deze-present-tool", true },
        { "ByPath", QFile::encodeName(bin) + "/deze-present-tool", true },
        { "MissingByName", "deze-absent-tool", false },
        { "MissingByPath", QFile::encodeName(bin) + "/deze-absent-tool", false },
        { "NotRunnable", QFile::encodeName(bin) + "/deze-not-runnable", false },
        { "None", {}, true },
    };
    for (const auto& c : cases)
        write(folder + u'/' + QLatin1StringView(c.name) + u".desktop"_s,
            "[Desktop Entry]\nType=Application\nName=" + QByteArray(c.name) + "\nExec=tool\n"
                + (c.tryExec.isEmpty() ? QByteArray() : "TryExec=" + c.tryExec + '\n'));
    // The scan has to run while PATH still begins with the temporary folder, or the lookup by name
    // would miss the program.
    QStringList listed;
    for (const auto& found : XdgInstalledApplications({ folder }, u"C"_s).scan())
        listed << found.name;
    qputenv("PATH", path);
    for (const auto& c : cases)
        EXPECT_EQ(listed.contains(QLatin1StringView(c.name)), c.listed) << c.name;
}

} // namespace
} // namespace deze::test
