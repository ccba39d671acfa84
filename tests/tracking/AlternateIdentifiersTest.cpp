/*
 * Builds fake .app folders on disk, launches simulated applications that point at them, and checks
 * what tracking().alternateIdentifiers() concludes about each identifier. A bundle has to exist
 * before the first question about its framework, because that answer is remembered per identifier.
 * The tests go from the yes/no decision under changing settings, through the reason a framework
 * gives, to the list of candidates, where window titles count as well.
 */
#include "tracking/accessibility/AlternateIdentifiers.h"
#include "TrackingFixture.h"

#include <QDir>
#include <QFile>

using namespace deze;
using namespace deze::test;

namespace {

class AlternateIdentifiersTest : public TrackingFixture {
protected:
    // An installed application bundle with the given relative paths inside it.
    QString bundle(const QString& name, const QStringList& paths)
    {
        // The bundle lies below home.path() and not in the machine's own /Applications: "Chat"
        // becomes home.path() + "/Applications/Chat.app".
        const QString root = home.path() + QStringLiteral("/Applications/") + name + QStringLiteral(".app");
        for (const auto& path : paths) {
            const QString full = root + QLatin1Char('/') + path;
            // A trailing slash asks for an empty directory, anything else for an empty file.
            // "Contents/jbr/" becomes a folder, while "Contents/MacOS/plain" becomes a file whose
            // parent folders are made first, since QFile::open does not create them.
            if (path.endsWith(QLatin1Char('/'))) {
                QDir().mkpath(full);
            } else {
                QDir().mkpath(QFileInfo(full).absolutePath());
                QFile file(full);
                // ASSERT_TRUE would not compile in a function that returns a value, so a failed
                // open is reported here and the loop goes on.
                EXPECT_TRUE(file.open(QIODevice::WriteOnly));
            }
        }
        return root;
    }
    std::int32_t launch(const QString& bundleIdentifier, const QString& bundlePath)
    {
        sim::SimApplication app;
        app.bundleIdentifier = bundleIdentifier;
        // The last dotted part serves as the name: "org.example.chat" gives "chat".
        app.name = bundleIdentifier.section(QLatin1Char('.'), -1);
        app.bundlePath = bundlePath;
        return desktop().addApplication(app).pid;
    }
};

TEST_F(AlternateIdentifiersTest, SwitchesDecideAndTheMasterSwitchWins)
{
    const auto electron = QStringLiteral("org.example.chat");
    launch(electron,
        bundle(
            QStringLiteral("Chat"), { QStringLiteral("Contents/Frameworks/Electron Framework.framework/") }));
    // No setting has been touched yet, so the Electron framework folder alone decides.
    EXPECT_TRUE(tracking().alternateIdentifiers().usesAlternateAXIdentifiers(electron));
    model().set(setting::alternateAXIdentifiersForEmbeddedWebApps, false);
    EXPECT_FALSE(tracking().alternateIdentifiers().usesAlternateAXIdentifiers(electron));
    // The user's list outranks the switch for embedded web apps, which is still off here.
    model().set(setting::alternateAXIdentifierApps, QStringList { electron });
    EXPECT_TRUE(tracking().alternateIdentifiers().usesAlternateAXIdentifiers(electron));
    model().set(setting::useAlternateAXIdentifiers, false);
    EXPECT_FALSE(tracking().alternateIdentifiers().usesAlternateAXIdentifiers(electron));
    // Even the switch for all applications changes nothing while the master switch is off.
    model().set(setting::alternateAXIdentifiersForAllApps, true);
    EXPECT_FALSE(tracking().alternateIdentifiers().usesAlternateAXIdentifiers(electron));
    model().set(setting::useAlternateAXIdentifiers, true);
    // This identifier was never launched and has no bundle, so the yes comes from the switch
    // alone.
    EXPECT_TRUE(
        tracking().alternateIdentifiers().usesAlternateAXIdentifiers(QStringLiteral("org.example.anything")));
    // Without an identifier the answer is no, even with both switches on.
    EXPECT_FALSE(tracking().alternateIdentifiers().usesAlternateAXIdentifiers(std::nullopt));
}

TEST_F(AlternateIdentifiersTest, FrameworkReasonsInTheirOrder)
{
    struct Case {
        const char* name;
        QStringList paths;
        std::optional<QString> reason;
    };
    // JavaQt holds the marks of both frameworks and expects "Java", which pins Java before Qt.
    // ElectronOnly has the same .pak file as Browser, yet gets no reason here because its
    // framework is Electron's.
    const Case cases[] = {
        { "Browser",
            { QStringLiteral("Contents/Frameworks/Browser "
                             "Framework.framework/Versions/Current/Resources/chrome_100_percent.pak") },
            QStringLiteral("Chromium browser") },
        { "ElectronOnly",
            { QStringLiteral("Contents/Frameworks/Electron "
                             "Framework.framework/Versions/Current/Resources/chrome_100_percent.pak") },
            std::nullopt },
        { "JavaQt",
            { QStringLiteral("Contents/jbr/"), QStringLiteral("Contents/Frameworks/QtCore.framework/") },
            QStringLiteral("Java") },
        { "Plugged", { QStringLiteral("Contents/PlugIns/OpenJDK.plugin/") }, QStringLiteral("Java") },
        { "QtApp", { QStringLiteral("Contents/Frameworks/QtWidgets.framework/") }, QStringLiteral("Qt") },
        { "Plain", { QStringLiteral("Contents/MacOS/plain") }, std::nullopt },
    };
    for (const auto& c : cases) {
        // Each case needs an identifier of its own, as a remembered answer would otherwise leak
        // into the next: "JavaQt" becomes "org.example.javaqt".
        const QString id = QStringLiteral("org.example.") + QString::fromLatin1(c.name).toLower();
        launch(id, bundle(QString::fromLatin1(c.name), c.paths));
        EXPECT_EQ(tracking().alternateIdentifiers().otherFrameworkIdentifierReason(id), c.reason) << c.name;
    }
    // Memoized: the answer stays although the bundle changed.
    bundle(QStringLiteral("Plain"), { QStringLiteral("Contents/jbr/") });
    // The added jbr folder would give "Java" on a first look, so an empty answer is remembered
    // too.
    EXPECT_FALSE(tracking().alternateIdentifiers().otherFrameworkIdentifierReason(
        QStringLiteral("org.example.plain")));
    EXPECT_FALSE(tracking().alternateIdentifiers().otherFrameworkIdentifierReason(
        QStringLiteral("org.example.unknown")));
}

TEST_F(AlternateIdentifiersTest, CandidatesAreProposedOnceWithTheirReasons)
{
    const QString chatBundle = bundle(
        QStringLiteral("Chat"), { QStringLiteral("Contents/Frameworks/Electron Framework.framework/") });
    const auto chat = launch(QStringLiteral("org.example.chat"), chatBundle);
    // A second process of the same application must not lead to a second candidate.
    launch(QStringLiteral("org.example.chat"), chatBundle);
    desktop().addWindow(chat, QString(), { 0, 0, 100, 100 });
    launch(QStringLiteral("org.example.listed"),
        bundle(QStringLiteral("Listed"), { QStringLiteral("Contents/Frameworks/QtCore.framework/") }));
    // QtCore would be a reason to propose this application, but one already on the list is left
    // out.
    model().set(setting::alternateAXIdentifierApps, QStringList { QStringLiteral("org.example.listed") });
    launch(QStringLiteral("org.example.plain"),
        bundle(QStringLiteral("Plain"), { QStringLiteral("Contents/MacOS/plain") }));

    const auto candidates = tracking().alternateIdentifiers().alternateAXIdentifierCandidates();
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates[0].id, QStringLiteral("org.example.chat"));
    // Both reasons are joined in one text, the framework before the window.
    EXPECT_EQ(candidates[0].reason, QStringLiteral("Electron, Untitled window"));
}

TEST_F(AlternateIdentifiersTest, AnUntitledWindowOfAnyProcessOfTheApplicationCounts)
{
    // Every terminal is a process of its own under one identifier; the untitled window is the
    // third one's.
    const QString terminal = bundle(QStringLiteral("Term"), { QStringLiteral("Contents/MacOS/term") });
    std::int32_t last = 0;
    for (int i = 0; i < 3; ++i) {
        last = launch(QStringLiteral("org.example.term"), terminal);
        desktop().addWindow(last, QStringLiteral("term %1").arg(i), { 0, 0, 300, 200 });
    }
    // Only the third process gets an untitled window, beside its titled "term 2". A check that
    // stopped at the first process of the identifier would find no candidate.
    desktop().addWindow(last, QString(), { 0, 0, 300, 200 });

    const auto candidates = tracking().alternateIdentifiers().alternateAXIdentifierCandidates();
    ASSERT_EQ(candidates.size(), 1);
    EXPECT_EQ(candidates[0].id, QStringLiteral("org.example.term"));
    EXPECT_EQ(candidates[0].reason, QStringLiteral("Untitled window"));
}

} // namespace
