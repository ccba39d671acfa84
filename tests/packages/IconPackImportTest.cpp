/*
 * Walks the import of icon pack files through its questions, with button presses queued in advance
 * and the titles of the shown alerts as the record of the path taken. A package goes through the
 * version check, the install or the overwrite question, the offer to apply the icons and the offer
 * to apply the colours, and an answer may end the path early. Queue answers in that order before
 * importing. The outcome is then read from the custom icons, the model's colours and the icon
 * cache.
 */
#include "ImportFixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

class IconPackImportTest : public ImportTest {
protected:
    // The one colour is what makes the colour question appear. Version 3.1 passes without a
    // question, while 9.0 brings up the mismatch alert.
    QUrl pack(const QString& name = u"Night"_s, const QString& version = u"3.1"_s)
    {
        PackageParts parts;
        parts.applications = 2;
        parts.colors = QMap<QString, QString> { { u"org.example.app01"_s, u"Custom:#AA0000"_s } };
        parts.version = version;
        return QUrl::fromLocalFile(makePackage(name, parts));
    }
};

// With false as the second argument, the import first asks whether to apply the package at all.
// The other tests pass true for real packages and start one question later.
TEST_F(IconPackImportTest, AFirstInstallOffersTheIconsThenTheColours)
{
    const QUrl night = pack();
    alerts.answer(shell::alertFirstButton); // Apply this visual package
    alerts.answer(shell::alertFirstButton); // Import Success: Yes
    alerts.answer(shell::alertFirstButton); // the colours: Yes
    iconPackImport.importIconPackFile(night, false);
    EXPECT_EQ(titles(),
        (std::vector<QString> { u"Apply this visual package “Night.qpak”?"_s,
            u"Import Success. Apply the icons now?"_s, u"Apply the package colors?"_s }));
    // By the time this is asked the pack is already in the cache, so the answer decides only
    // whether its icons are put to use.
    EXPECT_EQ(alerts.shown[1].alert.informativeText,
        u"Icon pack Night was installed. Your current icons have not been changed."_s);
    EXPECT_EQ(icons.customAppIconSourcePack(), u"Night"_s);
    EXPECT_EQ(model().defaultAppColors().value(u"org.example.app01"_s), u"Custom:#AA0000"_s);
}

// Declining the colours drops only them: the icons have been accepted and are applied. Declining
// the icons ends the import, so no colour question follows for Dawn and Night stays the source.
TEST_F(IconPackImportTest, NoToTheColoursStillAppliesThePackWithoutThem)
{
    alerts.answer(shell::alertFirstButton);
    alerts.answer(shell::alertSecondButton);
    iconPackImport.importIconPackFile(pack(), true);
    EXPECT_EQ(icons.customAppIconSourcePack(), u"Night"_s);
    EXPECT_FALSE(model().defaultAppColors().contains(u"org.example.app01"_s));

    // "No" to the icons leaves them as they were.
    alerts.shown.clear();
    alerts.answer(shell::alertSecondButton);
    iconPackImport.importIconPackFile(pack(u"Dawn"_s), true);
    EXPECT_EQ(titles(), std::vector<QString> { u"Import Success. Apply the icons now?"_s });
    EXPECT_EQ(icons.customAppIconSourcePack(), u"Night"_s);
}

TEST_F(IconPackImportTest, AnInstalledNameGoesFromTheOverwriteQuestionStraightToTheColours)
{
    // Says No to applying, which leaves Night installed but not in use. The rounds below thus
    // start from a name that is taken.
    alerts.answer(shell::alertSecondButton);
    iconPackImport.importIconPackFile(pack(), true);
    ASSERT_TRUE(QFileInfo::exists(cache() + u"/Night"_s));

    // Both buttons of the overwrite question count as going ahead: the pack is applied without
    // asking about the icons, and only the colours are still offered.
    for (const int overwrite : { shell::alertFirstButton, shell::alertSecondButton }) {
        alerts.shown.clear();
        alerts.answer(overwrite);
        alerts.answer(shell::alertSecondButton);
        iconPackImport.importIconPackFile(pack(), true);
        EXPECT_EQ(titles(),
            (std::vector<QString> {
                u"Deze IconPack Night already exists"_s, u"Apply the package colors?"_s }));
        EXPECT_EQ(icons.customAppIconSourcePack(), u"Night"_s);
    }

    // Cancelling the question shows nothing more.
    alerts.shown.clear();
    // Closing the alert is the third way out. Unlike the two buttons it stops the import, so the
    // colour question does not come.
    alerts.answer(shell::alertClosed);
    iconPackImport.importIconPackFile(pack(), true);
    EXPECT_EQ(titles(), std::vector<QString> { u"Deze IconPack Night already exists"_s });
}

// The cancel comes back as a failure, so the user sees a second alert with the reason, and the
// cache gets no folder for the pack.
TEST_F(IconPackImportTest, CancelAtTheVersionQuestionIsShownAsAnIconPackFailure)
{
    alerts.answer(shell::alertSecondButton); // Package Version Mismatch: Cancel
    iconPackImport.importIconPackFile(pack(u"Old"_s, u"9.0"_s), true);
    EXPECT_EQ(titles(), (std::vector<QString> { u"Package Version Mismatch"_s, u"Icon Pack"_s }));
    EXPECT_EQ(alerts.shown[1].alert.informativeText, u"Package import cancelled."_s);
    EXPECT_EQ(alerts.shown[1].alert.style, shell::AlertStyle::Warning);
    EXPECT_FALSE(QFileInfo::exists(cache() + u"/Old"_s));
}

// The first file is a real package with only its extension changed, so the name alone keeps it
// out. A web address and an empty URL are ignored in the same way, without a message.
TEST_F(IconPackImportTest, WhatIsNoPackageFileStartsNothing)
{
    const QString zip = makePackage(u"Zipped"_s, PackageParts { .applications = 1 });
    QFile::rename(zip, home.path() + u"/packages/Zipped.zip"_s);
    for (const QUrl& file : { QUrl::fromLocalFile(home.path() + u"/packages/Zipped.zip"_s),
             QUrl(u"https://example.com/Night.qpak"_s), QUrl() })
        iconPackImport.importIconPackFile(file, false);
    EXPECT_TRUE(alerts.shown.empty());

    // No file: the open panel, whose cancel ends it.
    iconPackImport.importIconPackFile(std::nullopt, false);
    // Passing no file differs from passing an empty URL: only the former opens the panel. The
    // count of 1 also shows that the three calls in the loop opened none.
    ASSERT_EQ(dialogs.opened.size(), 1u);
    EXPECT_EQ(dialogs.opened[0].title, u"Import Deze Icon Pack"_s);
    EXPECT_FALSE(dialogs.opened[0].multipleSelection);
    EXPECT_TRUE(alerts.shown.empty());
    EXPECT_TRUE(leftoverWorkingFolders().isEmpty());
}

} // namespace
} // namespace deze::packages::test
