/*
 * Checks the naming of icon cache files and what a folder of them yields when loaded. A name is
 * the key in URL-safe base64, a marker and the pixel size, and parsing gives the key back or
 * nothing. The loading test puts a good bitmap, a short one, one under an older key and a
 * subfolder side by side, then looks at what was reported and what is left on disk.
 */
#include "appearance/IconCacheFiles.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::appearance {
namespace {

TEST(IconCacheFiles, NamesCarryTheUrlSafeKeyAndTheSize)
{
    EXPECT_EQ(IconCacheFiles::iconCacheFileName(u"abc"_s, 512), u"YWJj.rgba2-512"_s);
    // Plain base64 of "ab?~" is "YWI/fg==". The slash would split the file name into a folder and
    // a file, so it becomes an underscore, and the padding is dropped.
    EXPECT_EQ(IconCacheFiles::iconCacheFileName(u"ab?~"_s, 512), u"YWI_fg.rgba2-512"_s);
    // A size of 256 is turned down although the name is well formed: only the 512 size parses.
    const struct {
        QString name;
        std::optional<QString> key;
    } cases[] = {
        { u"YWJj.rgba2-512"_s, u"abc"_s },
        { u"YWI_fg.rgba2-512"_s, u"ab?~"_s },
        { u"YWJj.rgba2-256"_s, std::nullopt },
        { u"YWJj.rgba2-"_s, std::nullopt },
        { u"custom_icons"_s, std::nullopt },
        // Split at the last marker: the key part holds a dot, which base64 never does.
        { u"YWJj.rgba2-1.rgba2-512"_s, std::nullopt },
    };
    for (const auto& c : cases) {
        const auto parsed = IconCacheFiles::parseIconCacheFileName(c.name);
        EXPECT_EQ(parsed ? std::optional(parsed->first) : std::nullopt, c.key) << c.name.toStdString();
    }
}

TEST(IconCacheFiles, OnlyWholeBitmapsAreWrittenAndLoadedAndOlderFilesGo)
{
    test::TempHome home;
    const IconCacheFiles files(home.path() + u"/IconCache"_s);
    QImage image(512, 512, QImage::Format_RGBA8888_Premultiplied);
    image.fill(QColor(10, 20, 30, 255));
    ASSERT_TRUE(files.writeIconCacheBitmap(u"abc"_s, image, 512));
    // Padded rows are not the file format.
    EXPECT_FALSE(files.writeIconCacheBitmap(u"padded"_s, image.copy(0, 0, 511, 512), 512));
    const QDir dir(files.folder());
    {
        // One byte less than the 512 * 512 * 4 = 1048576 a bitmap needs. The enclosing block
        // closes both files, so their contents are flushed before loading starts.
        QFile shortFile(dir.filePath(IconCacheFiles::iconCacheFileName(u"short"_s, 512)));
        ASSERT_TRUE(shortFile.open(QIODevice::WriteOnly));
        shortFile.write(QByteArray(512 * 512 * 4 - 1, '\0'));
        // The length and the form of the name are right here, so it is the key that gets this file
        // removed.
        QFile old(dir.filePath(IconCacheFiles::iconCacheFileName(u"bundle:org.x"_s, 512)));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(512 * 512 * 4, '\0'));
    }
    ASSERT_TRUE(dir.mkpath(u"custom_icons"_s));
    QStringList loaded;
    // The callback has to run before loadIconCacheFiles returns, since it captures locals by
    // reference and the list is compared straight afterwards.
    files.loadIconCacheFiles([&](const QString& key, const QImage& got) {
        loaded.append(key);
        EXPECT_EQ(got.pixelColor(100, 100), QColor(10, 20, 30));
        // A width of 512 in points as well as pixels means the loaded image has a device pixel
        // ratio of 1.
        EXPECT_DOUBLE_EQ(got.deviceIndependentSize().width(), 512);
    });
    EXPECT_EQ(loaded, QStringList { u"abc"_s });
    EXPECT_TRUE(dir.exists(IconCacheFiles::iconCacheFileName(u"short"_s, 512)))
        << "neither loaded nor deleted";
    EXPECT_FALSE(dir.exists(IconCacheFiles::iconCacheFileName(u"bundle:org.x"_s, 512)));
    EXPECT_TRUE(dir.exists(u"custom_icons"_s));
}

} // namespace
} // namespace deze::appearance
