#include "LaunchersFixture.h"

#include "appearance/CustomAppIconsFile.h"
#include "appearance/CustomIcons.h"
#include "appearance/IconImages.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "platform/OutsideFiles.h"
#include "platform/linux/DesktopEntries.h"
#include "tracking/icons/AppIcons.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QThreadPool>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using platform::OutsideFileError;
using platform::OutsideFileKind;

// Files that made the program hang (a named pipe, a device), read until memory ran out
// (/dev/zero), or crash (an SVG whose <image> names itself), wherever it reads outside files.
enum class Hostile { namedPipe, deviceLink, linkLoop, selfReferencingSvg, oversized };

const char* nameOf(Hostile hostile)
{
    switch (hostile) {
    case Hostile::namedPipe:
        return "a named pipe";
    case Hostile::deviceLink:
        return "a link to /dev/zero";
    case Hostile::linkLoop:
        return "a loop of links";
    case Hostile::selfReferencingSvg:
        return "an SVG that names itself";
    case Hostile::oversized:
        return "an oversized file";
    }
    return "";
}

QByteArray selfReferencingSvg(const QString& path)
{
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" "
           "width=\"16\" height=\"16\"><image xlink:href=\""
        + QFile::encodeName(path) + "\" width=\"16\" height=\"16\"/>"
        + "<?xml-stylesheet type=\"text/css\" href=\"" + QFile::encodeName(path) + "\"?>"
        + "<rect width=\"8\" height=\"8\" fill=\"#ff0000\"/></svg>";
}

// Puts the hostile file at `path`; `bytes` is the size limit of the reader's kind.
void place(Hostile hostile, const QString& path, qint64 bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray native = QFile::encodeName(path);
    switch (hostile) {
    case Hostile::namedPipe:
        ASSERT_EQ(::mkfifo(native.constData(), 0600), 0);
        break;
    case Hostile::deviceLink:
        ASSERT_EQ(::symlink("/dev/zero", native.constData()), 0);
        break;
    case Hostile::linkLoop: {
        const QByteArray other = native + ".other";
        ASSERT_EQ(::symlink(other.constData(), native.constData()), 0);
        ASSERT_EQ(::symlink(native.constData(), other.constData()), 0);
        break;
    }
    case Hostile::selfReferencingSvg: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(selfReferencingSvg(path));
        break;
    }
    case Hostile::oversized: {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<svg ");
        ASSERT_TRUE(file.resize(bytes + 1)); // sparse: the rest is never written
        break;
    }
    }
}

QString said(OutsideFileError error)
{
    return platform::message(error);
}

class HostileFilesTest : public LaunchersFixture {
protected:
    appearance::CustomIcons& icons() { return tracking().appIcons().customIcons(); }
    QString support() const { return sim.paths.applicationSupport(); }
    QString packFolder() const { return support() + u"/IconCache/pack"_s; }
    void writeManifest(const QByteArray& json)
    {
        QDir().mkpath(support());
        QFile file(support() + u"/custom_app_icons.json"_s);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }
};

// Each reader refuses each hostile file with its reason, at once; none of them crashes or waits.
TEST_F(HostileFilesTest, EveryReaderRefusesWhatIsNotAFileOfItsKind)
{
    struct Reader {
        const char* what;
        QString name; // where the hostile file goes, below home
        qint64 limit;
        // The reason the file is refused; none when it is taken.
        std::function<std::optional<QString>(const QString& path)> read;
    };
    const auto imageReason = [](const auto& image) -> std::optional<QString> {
        return image ? std::nullopt : std::optional(appearance::message(image.error()));
    };
    const Reader readers[] = {
        { "a pack image", u"Library/IconCache/pack/app.png"_s,
            platform::mostOutsideFileBytes(OutsideFileKind::rasterImage),
            [&](const QString& path) {
                // As the pack loader reads it: links resolved before, none allowed at open.
                return imageReason(icons().imageFiles().read(path, 128, platform::FileLinks::refuse));
            } },
        { "the custom-icon manifest", u"support/custom_app_icons.json"_s,
            platform::mostOutsideFileBytes(OutsideFileKind::iconManifest),
            [](const QString& path) -> std::optional<QString> {
                const auto manifest = appearance::CustomAppIconsFile(QFileInfo(path).path()).readWithReason();
                return manifest ? std::nullopt : manifest.error();
            } },
        { "an SVG icon", u"icons/tool.svg"_s, platform::mostOutsideFileBytes(OutsideFileKind::vectorImage),
            [&](const QString& path) {
                const auto image = icons().imageFiles().read(path, 128);
                // The way an application's icon comes to it, too.
                const QString entry = u"/apps/tool.desktop"_s;
                sim.iconFiles.setBundleIconNames(entry, { path });
                EXPECT_EQ(tracking().appIcons().bundleIconFileImage(entry).has_value(), image.has_value());
                return imageReason(image);
            } },
        { "a desktop entry", u"entries/hostile.desktop"_s,
            platform::mostOutsideFileBytes(OutsideFileKind::desktopEntry),
            [](const QString& path) -> std::optional<QString> {
                EXPECT_FALSE(native::DesktopEntries::parse(path, u"hostile"_s));
                const auto read = platform::readOutsideFile(path, OutsideFileKind::desktopEntry);
                return read ? std::nullopt : std::optional(said(read.error()));
            } },
        { "a file dropped on the Quickly Launch row", u"drops/pipe.desktop"_s,
            platform::mostOutsideFileBytes(OutsideFileKind::desktopEntry),
            [&](const QString& path) -> std::optional<QString> {
                const auto before = alerts.shown.size();
                launchers().addDroppedPath(path);
                if (!model().customQuicklyLaunchPaths().isEmpty())
                    return std::nullopt;
                if (alerts.shown.size() == before)
                    return u"refused in silence"_s;
                EXPECT_EQ(alerts.shown.back().alert.messageText,
                    u"“pipe.desktop” cannot be added to Quickly Launch."_s);
                return alerts.shown.back().alert.informativeText;
            } },
    };
    const QString notRegular = said(OutsideFileError::notRegularFile);
    const QString loop = said(OutsideFileError::linkLoop);
    const QString link = said(OutsideFileError::symbolicLink);
    const QString tooLarge = said(OutsideFileError::tooLarge);
    using Expected = std::optional<QString>;
    struct Case {
        int reader;
        Hostile hostile;
        Expected reason;
    };
    const Case cases[] = {
        { 0, Hostile::namedPipe, notRegular },
        { 0, Hostile::deviceLink, link },
        { 0, Hostile::linkLoop, link },
        { 0, Hostile::selfReferencingSvg, std::nullopt }, // drawn without what it names
        { 0, Hostile::oversized, tooLarge },
        { 1, Hostile::namedPipe, notRegular },
        { 1, Hostile::deviceLink, notRegular },
        { 1, Hostile::linkLoop, loop },
        { 1, Hostile::selfReferencingSvg, u"The file is not a custom-icon manifest."_s },
        { 1, Hostile::oversized, tooLarge },
        { 2, Hostile::namedPipe, notRegular },
        { 2, Hostile::deviceLink, notRegular },
        { 2, Hostile::linkLoop, loop },
        { 2, Hostile::selfReferencingSvg, std::nullopt },
        { 2, Hostile::oversized, tooLarge },
        { 3, Hostile::namedPipe, notRegular },
        { 3, Hostile::deviceLink, notRegular },
        { 3, Hostile::linkLoop, loop },
        { 3, Hostile::oversized, tooLarge },
        { 4, Hostile::namedPipe, notRegular },
        // The drop is taken by what the link resolves to: /dev/zero is of no kind the row keeps.
        { 4, Hostile::deviceLink, u"refused in silence"_s },
        { 4, Hostile::linkLoop, loop },
        { 4, Hostile::oversized, tooLarge },
    };
    for (const auto& c : cases) {
        const Reader& reader = readers[c.reader];
        SCOPED_TRACE(std::string(reader.what) + ", " + nameOf(c.hostile));
        const QString path = home.path() + u'/' + reader.name;
        QFile::remove(path + u".other"_s);
        QFile::remove(path);
        place(c.hostile, path, reader.limit);
        icons().imageFiles().clear();
        EXPECT_EQ(reader.read(path), c.reason);
        QFile::remove(path);
        model().set(setting::customQuicklyLaunchPaths, QStringList {});
    }
}

// A start with every hostile file stored in the pack and the manifest goes on: the good record
// stays, the others are left out; the self-referencing SVG under a .png name is drawn safely.
TEST_F(HostileFilesTest, APackWithHostileImagesLoadsItsGoodRecords)
{
    QDir().mkpath(packFolder());
    QImage good(4, 4, QImage::Format_ARGB32);
    good.fill(Qt::blue);
    ASSERT_TRUE(good.save(packFolder() + u"/good.png"_s, "PNG"));
    place(Hostile::namedPipe, packFolder() + u"/pipe.png"_s, 0);
    place(Hostile::deviceLink, packFolder() + u"/zero.png"_s, 0);
    place(Hostile::linkLoop, packFolder() + u"/loop.png"_s, 0);
    place(Hostile::selfReferencingSvg, packFolder() + u"/self.png"_s, 0);
    writeManifest(R"({"folder":"pack","applications":{)"
                  R"("Good":{"appName":"Good","iconName":"good.png"},)"
                  R"("Pipe":{"appName":"Pipe","iconName":"pipe.png"},)"
                  R"("Zero":{"appName":"Zero","iconName":"zero.png"},)"
                  R"("Loop":{"appName":"Loop","iconName":"loop.png"},)"
                  R"("Self":{"appName":"Self","iconName":"self.png"}},)"
                  R"("themeIcons":{"startButtonIcon":"pipe.png"}})");
    icons().loadCustomAppIcons();
    EXPECT_TRUE(icons().customAppIconImage(u"Good"_s, std::nullopt));
    const auto self = icons().customAppIconImage(u"Self"_s, std::nullopt);
    ASSERT_TRUE(self);
    EXPECT_EQ(self->size(), QSize(128, 128)) << "drawn at the size icons are drawn at";
    EXPECT_EQ(self->pixelColor(20, 20), QColor(Qt::red)) << "what it draws itself stays";
    EXPECT_EQ(self->pixelColor(100, 100).alpha(), 0) << "what it names is left out";
    for (const auto& name : { u"Pipe"_s, u"Zero"_s, u"Loop"_s })
        EXPECT_FALSE(icons().customAppIconImage(name, std::nullopt)) << name.toStdString();
    EXPECT_FALSE(icons().themeIconImage(u"startButtonIcon"_s));
}

// A drop that made the row read a named pipe at every start is refused now; one stored by an
// older version is shown with the generic icon and the row comes up.
TEST_F(HostileFilesTest, AStoredNamedPipeEntryDoesNotStopTheRow)
{
    const QString pipe = home.path() + u"/drops/pipe.desktop"_s;
    place(Hostile::namedPipe, pipe, 0);
    model().set(setting::customQuicklyLaunchPaths, QStringList { pipe });
    items().dropItemCaches();
    EXPECT_EQ(row().last(), u"custom:"_s + pipe);
}

// Many records naming one file decode it once, at the size icons are drawn at.
TEST_F(HostileFilesTest, OneFileNamedByManyRecordsIsDecodedOnceAndScaled)
{
    QDir().mkpath(packFolder());
    QImage large(2000, 1000, QImage::Format_ARGB32);
    large.fill(Qt::green);
    ASSERT_TRUE(large.save(packFolder() + u"/big.png"_s, "PNG"));
    QByteArray json = R"({"folder":"pack","applications":{)";
    for (int i = 0; i < 40; ++i)
        json += (i ? "," : "") + u"\"A%1\":{\"appName\":\"A%1\",\"iconName\":\"big.png\"}"_s.arg(i).toUtf8();
    writeManifest(json + "}}");
    const int before = icons().imageFiles().decodes();
    icons().loadCustomAppIcons();
    EXPECT_EQ(icons().imageFiles().decodes(), before + 1);
    const auto image = icons().customAppIconImage(u"A7"_s, std::nullopt);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), QSize(128, 64)) << "scaled to the icon quality while read";
    EXPECT_EQ(icons().imageFiles().keptBytes(), image->sizeInBytes());
    // A changed file is read again.
    large.fill(Qt::red);
    ::usleep(10'000);
    ASSERT_TRUE(large.save(packFolder() + u"/big.png"_s, "PNG"));
    icons().loadCustomAppIcons();
    EXPECT_EQ(icons().imageFiles().decodes(), before + 2);
    EXPECT_EQ(icons().customAppIconImage(u"A7"_s, std::nullopt)->pixelColor(3, 3), QColor(Qt::red));
    // A higher icon quality reads the pack again, sharper, on the pool: the smaller image is
    // drawn until the sharper one comes.
    model().set(setting::iconQuality, 512);
    (void)tracking().appIcons().applicationIconForURL(
        home.path() + u"/A7.desktop"_s, std::nullopt, std::nullopt);
    EXPECT_EQ(icons().customAppIconImage(u"A7"_s, std::nullopt)->size(), QSize(128, 64));
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    EXPECT_EQ(icons().customAppIconImage(u"A7"_s, std::nullopt)->size(), QSize(512, 256));
}

} // namespace
} // namespace deze::test
