/*
 * Runs whole imports against scripted alerts and checks what was asked, what was applied to the
 * model and what was stored. Each test queues its answers in the order the questions come, starts
 * an import and then reads the results. A value of nullopt means the user chose to import nothing,
 * a name means something was imported, and an error means the file was refused or the import was
 * broken off. The later tests go through the commands, which turn such errors into alerts.
 */
#include "ImportFixture.h"

#include "platform/PropertyList.h"
#include "support/SealByHand.h"
#include "support/ZipForge.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class PackageImportTest : public ImportTest {
protected:
    void TearDown() override
    {
        // Runs after each test of this fixture, so refused, cancelled and failed imports must
        // clean up just like successful ones.
        EXPECT_TRUE(leftoverWorkingFolders().isEmpty()) << "a working folder was left";
    }

    QVariantMap devPreset() const
    {
        // One ordinary setting and one DEV control. The tests take 15 as the untouched value of
        // maximumCachedAppIcons, so 77 shows that the DEV control got through.
        return { { u"taskbarLocation"_s, u"topL"_s }, { u"maximumCachedAppIcons"_s, 77 } };
    }
    QString combined(const QString& folder = {})
    {
        // Holds both a preset and icons, so both boxes can be ticked. With no folder given it lies
        // outside the presets folder and is treated as coming from elsewhere.
        PackageParts parts;
        parts.preset = devPreset();
        parts.applications = 2;
        return makePackage(u"Night"_s, parts, folder);
    }
    // QDir sorts by name, so "Night 2.qpak" comes before "Night.qpak": a space sorts before a dot.
    // A folder that does not exist gives an empty list.
    QStringList storedPackages() const { return QDir(packages.presetsFolder()).entryList(QDir::Files); }
    // Finds the first import dialog shown, or null if none was. The pointer leads into
    // alerts.shown, so it must be fetched again after that list is cleared or grows.
    const shell::Alert* dialog() const
    {
        for (const auto& shown : alerts.shown)
            if (shown.alert.messageText == u"Import Deze Package"_s)
                return &shown.alert;
        return nullptr;
    }
};

struct BoxState {
    bool checked;
    bool enabled;
    friend bool operator==(const BoxState&, const BoxState&) = default;
};

// Keeps the order of the dialog, so comparing the result checks the order of the boxes as well as
// their state.
std::vector<std::pair<QString, BoxState>> boxes(const shell::Alert& alert)
{
    std::vector<std::pair<QString, BoxState>> all;
    for (const auto& box : alert.checkBoxes)
        all.push_back({ box.title, { box.checked, box.enabled } });
    return all;
}

TEST_F(PackageImportTest, TheDialogOffersWhatThePackageHolds)
{
    PackageParts presetOnly;
    presetOnly.preset = devPreset();
    // Answers are used up in order: the first goes to the visual-package question, the second to
    // the import dialog.
    alerts.answer(shell::alertFirstButton); // Apply
    alerts.answer(shell::alertSecondButton); // Cancel
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(makePackage(u"Night"_s, presetOnly))).value(),
        std::nullopt);
    ASSERT_TRUE(dialog());
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Apply this visual package “Night.qpak”?"_s);
    EXPECT_EQ(dialog()->informativeText,
        u"Choose which items to import. Each uses its existing import and apply options."_s);
    EXPECT_EQ(dialog()->buttons, (QStringList { u"Import"_s, u"Cancel"_s }));
    // What the package lacks is shown but unticked and disabled. The DEV box starts unticked, so
    // including those controls takes a deliberate step.
    EXPECT_EQ(boxes(*dialog()),
        (std::vector<std::pair<QString, BoxState>> { { u"Preset"_s, { true, true } },
            { u"Icon Pack"_s, { false, false } }, { u"Include DEV Controls"_s, { false, true } } }));
    ASSERT_TRUE(dialog()->accessory);
    EXPECT_EQ(dialog()->accessory->size, QSize(340, 60));
    ASSERT_EQ(dialog()->accessory->buttons.size(), 1u);
    EXPECT_EQ(dialog()->accessory->buttons[0].title, u"Inspect Details"_s);

    // Without this, dialog() would find the one from the first import again.
    alerts.shown.clear();
    alerts.answer(shell::alertFirstButton);
    alerts.answer(shell::alertSecondButton);
    (void)import.importTaskbarPreset(
        QUrl::fromLocalFile(makePackage(u"Icons"_s, PackageParts { .applications = 1 })));
    ASSERT_TRUE(dialog());
    EXPECT_EQ(boxes(*dialog()),
        (std::vector<std::pair<QString, BoxState>> { { u"Preset"_s, { false, false } },
            { u"Icon Pack"_s, { true, true } }, { u"Include DEV Controls"_s, { false, false } } }));
    EXPECT_TRUE(storedPackages().isEmpty());
}

TEST_F(PackageImportTest, NothingChosenOrCancelledAppliesAndStoresNothing)
{
    const QString package = combined();
    alerts.answer(shell::alertFirstButton);
    // Pressing Import with every box off ends like Cancel: a nullopt and no error.
    alerts.answer(importAnswer({ false, false, false }));
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(package)).value(), std::nullopt);
    alerts.answer(shell::alertSecondButton); // Cancel at "Apply this visual package"
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(package)).value(), std::nullopt);
    // Two alerts from the first import, the question and the dialog, and one from the second,
    // which ended at the question.
    EXPECT_EQ(alerts.shown.size(), 3u);
    EXPECT_EQ(model().maximumCachedAppIcons(), 15);
    EXPECT_TRUE(storedPackages().isEmpty());
    EXPECT_TRUE(icons.customAppIconSourcePack().value_or(QString()).isEmpty());
}

TEST_F(PackageImportTest, DevControlsFromOutsideTravelOnlyWhenTickedAndConfirmed)
{
    struct Case {
        const char* what;
        std::vector<bool> boxes; // Preset, Icon Pack, Include DEV Controls
        // In the two "box on" rows the first answer is the same and the second decides: the first
        // button leaves the DEV control out, the second keeps it.
        std::vector<int> questions; // after the dialog, in order
        bool kept;
    };
    const Case cases[] {
        { "box off", { true, false, false }, {}, false },
        { "box on, Skip", { true, false, true }, { shell::alertFirstButton, shell::alertFirstButton },
            false },
        { "box on, Continue", { true, false, true }, { shell::alertFirstButton, shell::alertSecondButton },
            true },
        { "icons only", { false, true, true }, { shell::alertFirstButton }, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one home. A Night.qpak left from the row before would make this one be
        // stored as "Night 2". The icon folder is not cleared, so the row that imports icons has
        // to stay last, or a later one would find its folder.
        QDir(packages.presetsFolder()).removeRecursively();
        model().set(setting::maximumCachedAppIcons, 15);
        alerts.shown.clear();
        alerts.answer(shell::alertFirstButton); // Apply
        alerts.answer(importAnswer(c.boxes));
        for (const int answer : c.questions)
            alerts.answer(answer);
        // Importing icons ends with one more question, which must be answered after those about
        // DEV controls.
        if (c.boxes[1]) {
            alerts.answer(shell::alertSecondButton); // Import Success: No
        }
        const auto result = import.importTaskbarPreset(QUrl::fromLocalFile(combined()));
        ASSERT_TRUE(result);
        EXPECT_EQ(*result, u"Night"_s);
        // Shows that each queued question was really asked; a leftover answer would also slip into
        // the next row.
        EXPECT_EQ(alerts.pendingAnswers(), 0u);
        EXPECT_EQ(storedPackages(), QStringList { u"Night.qpak"_s });
        const QVariantMap stored = storedPreset(u"Night"_s);
        // Proves that the stored preset could be read. Without it, an unreadable package would
        // give an empty map and pass the next check wherever kept is false. It holds for "icons
        // only" too: the stored package still has its preset though none was applied.
        EXPECT_EQ(stored.value(u"taskbarLocation"_s), u"topL"_s);
        EXPECT_EQ(stored.contains(u"maximumCachedAppIcons"_s), c.kept);
        if (c.boxes[0])
            EXPECT_EQ(model().maximumCachedAppIcons(), c.kept ? 77 : 15);
        else
            EXPECT_EQ(model().maximumCachedAppIcons(), 15) << "the preset is not applied";
        // Icons are installed exactly when their box was ticked.
        EXPECT_EQ(QFileInfo::exists(cache() + u"/Night"_s), c.boxes[1]);
    }
}

TEST_F(PackageImportTest, APackageOfThePresetsFolderAsksNothingFirstAndIsNotCopied)
{
    const QString package = combined(packages.presetsFolder());
    // Two answers, as the dialog for a package from this folder has no DEV box.
    alerts.answer(importAnswer({ true, false }));
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(package)).value(), u"Night"_s);
    ASSERT_EQ(alerts.shown.size(), 1u) << "no visual-package question";
    EXPECT_EQ(boxes(*dialog()),
        (std::vector<std::pair<QString, BoxState>> {
            { u"Preset"_s, { true, true } }, { u"Icon Pack"_s, { true, true } } }));
    EXPECT_EQ(dialog()->accessory->size, QSize(300, 60));
    // A copy would have appeared beside it as "Night 2.qpak".
    EXPECT_EQ(storedPackages(), QStringList { u"Night.qpak"_s });
    // From its own folder its DEV controls need no question.
    EXPECT_EQ(model().maximumCachedAppIcons(), 77);
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Night"_s);
}

TEST_F(PackageImportTest, APresetFileIsWrappedAppliedAndStoredUnderItsName)
{
    const QString night
        = sealedPresetFile(home.path() + u"/in/Night.deze"_s, { { u"taskbarLocation"_s, u"topL"_s } });
    // No box states are given, yet the preset is expected to be imported.
    alerts.answer(importAnswer({}));
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(night)).value(), u"Night"_s);
    ASSERT_EQ(alerts.shown.size(), 1u) << "no visual-package question";
    // A loose preset file gets the full dialog with the DEV box, like a package from outside.
    EXPECT_EQ(boxes(*dialog()).size(), 3u);
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Night"_s);
    EXPECT_EQ(model().taskbarLocation(), u"topL"_s);

    // Capitals in the extension are the same; a second "Night" gets the next free name.
    const QString capitals
        = sealedPresetFile(home.path() + u"/in2/Night.DEZE"_s, { { u"taskbarLocation"_s, u"left"_s } });
    alerts.answer(importAnswer({}));
    // The result is the name it was stored under, while the model remembers the name of the file,
    // as checked below.
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(capitals)).value(), u"Night 2"_s);
    EXPECT_EQ(storedPackages(), (QStringList { u"Night 2.qpak"_s, u"Night.qpak"_s }));
    EXPECT_EQ(storedPreset(u"Night 2"_s).value(u"taskbarLocation"_s), u"left"_s);
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Night"_s) << "applied under the file's name";
}

TEST_F(PackageImportTest, BadFilesAreRefusedBeforeAnythingIsWrittenOrAsked)
{
    const QString zip = home.path() + u"/in/Night.zip"_s;
    // The content is a properly sealed preset, so the extension alone must cause the refusal. This
    // call also creates the folder that write needs further down.
    sealedPresetFile(zip, { { u"taskbarLocation"_s, u"topL"_s } });
    const QString badName = sealedPresetFile(home.path() + u"/in/Ni*ght.deze"_s, { { u"a"_s, 1 } });
    const QString plain = home.path() + u"/in/Plain.deze"_s;
    // The right extension, but a bare property list that was not sealed.
    write(plain, platform::PropertyList::serialize(QVariantMap { { u"a"_s, 1 } }).value());

    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(zip)).error().message(),
        u"This is not a valid Deze settings file, or it could not be decrypted."_s);
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(badName)).error(),
        PackageFailure(PackError::InvalidPackName));
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(plain)).error(),
        PackageFailure(TransferError::InvalidArchive));
    EXPECT_TRUE(alerts.shown.empty());
    // Not even the presets folder may have been created.
    EXPECT_FALSE(QFileInfo::exists(packages.presetsFolder()));
}

TEST_F(PackageImportTest, CancelAtTheVersionQuestionEndsBeforeTheDialog)
{
    PackageParts parts;
    parts.preset = devPreset();
    // Differs from the fixture's running version of 3.1, which brings up the question.
    parts.version = u"9.0"_s;
    alerts.answer(shell::alertFirstButton); // Apply
    alerts.answer(shell::alertSecondButton); // Package Version Mismatch: Cancel
    const auto result = import.importTaskbarPreset(QUrl::fromLocalFile(makePackage(u"Old"_s, parts)));
    ASSERT_FALSE(result);
    // Unlike Cancel in the import dialog, which gives nullopt, Cancel here comes back as an error.
    EXPECT_EQ(result.error().message(), u"Package import cancelled."_s);
    EXPECT_EQ(titles().back(), u"Package Version Mismatch"_s);
    EXPECT_FALSE(dialog());
}

TEST_F(PackageImportTest, InspectDetailsShowsTheUnpackedPackageWhileTheDialogWaits)
{
    alerts.answer(shell::alertFirstButton);
    // Presses the first accessory button, Inspect Details, twice and then cancels. The two runs
    // recorded below show that the dialog stays usable after the first look.
    alerts.answerAfterPressing({ 0, 0 }, shell::alertSecondButton);
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(combined())).value(), std::nullopt);
    ASSERT_EQ(presenter.runs.size(), 2u);
    const DezePackageDetails& details = presenter.runs[0].details;
    EXPECT_EQ(details.name, u"Night"_s);
    EXPECT_TRUE(details.hasPreset);
    EXPECT_TRUE(details.hasIcons);
    EXPECT_EQ(details.icons.size(), 2);
    // The presenter is handed the rectangle of the dialog's window.
    EXPECT_EQ(presenter.runs[0].dialog, alerts.window.rect);
}

TEST_F(PackageImportTest, ThePackageKeptHoldsNoKeyThatNoPresetCarries)
{
    // Forged, as the writer would screen the list first.
    const QByteArray plist = *platform::PropertyList::serialize(
        QVariantMap { { u"taskbarLocation"_s, u"topL"_s }, { u"someoneElsesKey"_s, QString(4096, u'x') } });
    const QString package = home.path() + u"/Night.qpak"_s;
    deze::test::writeForgedZip(package,
        deze::test::ForgedZip {
            { { .name = "deze_preset.deze",
                .data = deze::test::sealByHand(plist, packages.passphrase().text(), QByteArray(12, '\7')) } },
            {} });
    alerts.answer(shell::alertFirstButton); // Apply
    alerts.answer(importAnswer({ true, false, false }));
    // The unknown key does not stop the import: the rest is applied, and the package kept is not a
    // plain copy of the one that came in.
    EXPECT_EQ(import.importTaskbarPreset(QUrl::fromLocalFile(package)).value(), u"Night"_s);
    EXPECT_EQ(model().taskbarLocation(), u"topL"_s);
    const QVariantMap stored = storedPreset(u"Night"_s);
    EXPECT_EQ(stored.value(u"taskbarLocation"_s), u"topL"_s);
    EXPECT_FALSE(stored.contains(u"someoneElsesKey"_s));
}

TEST_F(PackageImportTest, APresetThatIsNotAppliedStopsTheImport)
{
    alerts.answer(importAnswer({ true, true, false }));
    // The apply step reports false, which means not applied and is no error. Icon Pack is ticked
    // as well, so the checks below show that nothing is stored or installed once the preset falls
    // through.
    const auto result = import.importCombinedPackage(
        combined(), false, [](const QVariantMap&) { return std::expected<bool, PackageFailure>(false); },
        u"Night"_s);
    EXPECT_EQ(result.value(), std::nullopt);
    EXPECT_TRUE(storedPackages().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Night"_s));
}

// --- the commands ---

TEST_F(PackageImportTest, TheCommandsReportFailuresAndCompleteOnlyAfterAnImport)
{
    int completions = 0;
    const auto complete = [&] { ++completions; };
    const QString plain = home.path() + u"/in/Plain.deze"_s;
    // Needed because write does not create folders.
    QDir().mkpath(home.path() + u"/in"_s);
    write(plain, platform::PropertyList::serialize(QVariantMap { { u"a"_s, 1 } }).value());
    commands.choosePackageOrPresetFile(QUrl::fromLocalFile(plain), complete);
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Settings Transfer Failed"_s);
    // The callback is for finished imports; a failure is reported by the alert alone.
    EXPECT_EQ(completions, 0);

    // A cancelled panel, a ZIP and an address end without a word.
    commands.choosePackageOrPresetFile(std::nullopt, complete);
    // A count of one shows that the first call, which was given a file, opened no panel, and that
    // this one did.
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].title, u"Import Deze Package or Preset"_s);
    EXPECT_TRUE(dialogs.opened[0].nameFilters.join(u' ').contains(u"*.qpak *.deze"_s));
    commands.importDezePackageOrPreset(QUrl::fromLocalFile(home.path() + u"/in/Night.zip"_s));
    commands.importDezePackageOrPreset(QUrl(u"https://example.com/Night.qpak"_s));
    // Still the single alert from the first failure.
    EXPECT_EQ(alerts.shown.size(), 1u);

    const QString night
        = sealedPresetFile(home.path() + u"/in/Night.deze"_s, { { u"taskbarLocation"_s, u"topL"_s } });
    // With no file passed in, the command opens the panel and takes the file from this answer.
    dialogs.answerFiles(QStringList { night });
    alerts.answer(importAnswer({}));
    commands.choosePackageOrPresetFile(std::nullopt, complete);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(storedPackages(), QStringList { u"Night.qpak"_s });
}

TEST(PackageOrPresetFile, AcceptsLocalPackagesAndPresetsInAnyCase)
{
    // The test creates none of these files: the URL must be local and end in .qpak or .deze in any
    // letter case. A name without an extension and an empty URL are refused.
    const std::pair<QUrl, bool> cases[] {
        { QUrl::fromLocalFile(u"/a/Night.qpak"_s), true },
        { QUrl::fromLocalFile(u"/a/Night.QPAK"_s), true },
        { QUrl::fromLocalFile(u"/a/Night.Deze"_s), true },
        { QUrl::fromLocalFile(u"/a/Night.zip"_s), false },
        { QUrl::fromLocalFile(u"/a/Night"_s), false },
        { QUrl(u"https://example.com/Night.qpak"_s), false },
        { QUrl(), false },
    };
    for (const auto& [url, accepted] : cases)
        EXPECT_EQ(PackageImportCommands::isPackageOrPresetFile(url), accepted)
            << url.toString().toStdString();
}

} // namespace
} // namespace deze::packages::test
