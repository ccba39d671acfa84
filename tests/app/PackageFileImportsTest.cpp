/*
 * Checks that package files are imported one at a time, that paths handed over during an import
 * join the running round, and that the closing callback runs once per round, or not at all when
 * nothing was imported.
 */
#include "app/PackageFileImports.h"

#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::app {
namespace {

class PackageFileImportsTest : public ::testing::Test {
protected:
    QString file(const QString& name)
    {
        // Opening for writing creates an empty file, which is enough here because only its
        // presence matters.
        const QString path = home.path() + u'/' + name;
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        return path;
    }

    test::TempHome home;
    QStringList imported;
    int reopened = 0;
};

TEST_F(PackageFileImportsTest, OneAfterTheOtherEachCheckedAgainThenTheSettingsReopen)
{
    const QString first = file(u"One.qpak"_s);
    const QString second = file(u"Two.deze"_s);
    const QString handedLater = file(u"Three.qpak"_s);
    QDir().mkpath(home.path() + u"/Folder.qpak"_s);
    // The callback needs the object that is still being constructed with it, so it goes through
    // this pointer, which is set before the first import.
    PackageFileImports* self = nullptr;
    PackageFileImports imports({ .import =
                                     [&](const QUrl& url) {
                                         imported.append(url.toLocalFile());
                                         // A second instance hands one over while this one's dialogs run.
                                         if (imported.size() == 1)
                                             self->importPackageFiles({ handedLater });
                                         // Gone before its turn.
                                         if (imported.size() == 1)
                                             QFile::remove(second);
                                     },
        .afterImports = [&] { ++reopened; } });
    self = &imports;
    imports.importPackageFiles(
        { first, second, home.path() + u"/Missing.qpak"_s, home.path() + u"/Folder.qpak"_s });
    // During One, Three joins the queue and Two is deleted. Two is then skipped at its turn, the
    // missing path and the folder are passed over, and Three still runs before the single
    // reopening.
    EXPECT_EQ(imported, (QStringList { first, handedLater }));
    EXPECT_EQ(reopened, 1);

    // Nothing there: nothing imported, the Settings window left alone.
    imports.importPackageFiles({ home.path() + u"/Missing.qpak"_s });
    imports.importPackageFiles({});
    EXPECT_EQ(reopened, 1);
}

} // namespace
} // namespace deze::app
