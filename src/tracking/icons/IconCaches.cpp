#include "tracking/icons/IconCaches.h"

#include "model/AppModel.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/Workspace.h"
#include "tracking/Tracking.h"
#include "tracking/accessibility/ApplicationObservers.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/refresh/RefreshStages.h"
#include "tracking/utilities/SmallRoutines.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QSaveFile>
#include <QStringDecoder>

#include <algorithm>
#include <cstring>
#include <utility>

namespace deze::tracking {

namespace {
const QString suffix = QStringLiteral(".rgba2-");
}

IconCaches::IconCaches(Tracking& tracking)
    : tracking_(tracking), model_(tracking.model()), platform_(tracking.platform())
{
    iconFollower_ = QObject::connect(&platform_.workspace, &platform::Workspace::applicationIconChanged,
        &tracking_, [this](const platform::RunningApplication& app) {
            if (app.pid <= 0)
                return;
            changedIcons_.insert(app.pid);
            if (!changedIconsReload_.isActive())
                changedIconsReload_ = platform_.scheduler.singleShot({}, [this] { reloadChangedIcons(); });
        });
}

IconCaches::~IconCaches()
{
    QObject::disconnect(iconFollower_);
}

void IconCaches::reloadChangedIcons()
{
    const auto changed = std::exchange(changedIcons_, {});
    for (const auto pid : changed)
        reloadApplicationIcon(pid);
}

void IconCaches::reloadApplicationIcon(qint32 pid)
{
    const auto app = platform_.workspace.runningApplication(pid);
    if (!app)
        return;
    tracking_.appIcons().forgetApplication(*app);
    tracking_.windowCache().remove(pid);
    tracking_.applicationObservers().markDirty({ pid });
    const int n = tracking_.appIcons().iconPixelSize();
    // Only the application's own tasks are drawn again; the others keep theirs.
    const auto redrawn = [&](const TaskList& items) {
        TaskList own;
        for (const auto& item : items)
            if (item.processIdentifier == pid)
                own.append(item);
        if (own.isEmpty())
            return std::optional<TaskList>();
        own = refreshedTaskIcons(own, n);
        TaskList result = items;
        qsizetype next = 0;
        for (auto& item : result)
            if (item.processIdentifier == pid)
                item = own.at(next++);
        return std::optional<TaskList>(std::move(result));
    };
    bool changed = false;
    if (auto list = redrawn(model_.runningApps())) {
        model_.replace(state::runningApps, std::move(*list));
        tracking_.refreshStages().refreshTabTimestamps();
        changed = true;
    }
    if (const auto scanned = model_.scannedRunningApps())
        if (auto list = redrawn(*scanned)) {
            model_.replace(state::scannedRunningApps, std::move(*list));
            changed = true;
        }
    if (auto list = redrawn(model_.lastGoodDesktopRunningApps())) {
        model_.replace(state::lastGoodDesktopRunningApps, std::move(*list));
        changed = true;
    }
    if (changed)
        model_.announceChange();
}

QString IconCaches::iconCacheFolder() const
{
    return platform_.paths.applicationSupport() + QStringLiteral("/IconCache");
}

QString IconCaches::iconCacheFileName(const QString& key, int pixelSize)
{
    auto name = QString::fromLatin1(key.toUtf8().toBase64());
    name.replace(QLatin1Char('+'), QLatin1Char('-')).replace(QLatin1Char('/'), QLatin1Char('_'));
    name.remove(QLatin1Char('='));
    return name + suffix + QString::number(pixelSize);
}

std::optional<std::pair<QString, int>> IconCaches::iconCacheKey(const QString& fileName)
{
    const auto at = fileName.lastIndexOf(suffix);
    if (at < 0)
        return std::nullopt;
    const auto sizeText = fileName.mid(at + suffix.size());
    bool ok = false;
    const int size = sizeText.toInt(&ok);
    if (!ok || sizeText.isEmpty()
        || !std::all_of(sizeText.begin(), sizeText.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return std::nullopt;
    if (!isSupportedIconCachePixelSize(size))
        return std::nullopt;
    auto base = fileName.left(at);
    base.replace(QLatin1Char('-'), QLatin1Char('+')).replace(QLatin1Char('_'), QLatin1Char('/'));
    while (base.size() % 4 != 0)
        base.append(QLatin1Char('='));
    const auto decoded
        = QByteArray::fromBase64Encoding(base.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || base.isEmpty())
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString key = utf8.decode(*decoded);
    if (utf8.hasError())
        return std::nullopt;
    return std::pair { key, size };
}

QImage IconCaches::rasterizedIcon(const QImage& image, int pixelSize)
{
    QImage bitmap(pixelSize, pixelSize, QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.isNull())
        return image;
    bitmap.fill(Qt::transparent);
    {
        QPainter painter(&bitmap);
        if (!painter.isActive())
            return image;
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QRectF(0, 0, pixelSize, pixelSize), image);
    }
    // Shown at 512 by 512 points whatever its pixel size.
    bitmap.setDevicePixelRatio(pixelSize / 512.0);
    return bitmap;
}

bool IconCaches::isPremultipliedBitmap(const QByteArray& bytes, int pixelSize)
{
    if (bytes.size() != qsizetype(pixelSize) * pixelSize * iconCacheBytesPerPixel)
        return false;
    const auto* p = reinterpret_cast<const uchar*>(bytes.constData());
    for (qsizetype i = 0; i < bytes.size(); i += 4)
        if (p[i] > p[i + 3] || p[i + 1] > p[i + 3] || p[i + 2] > p[i + 3])
            return false;
    return true;
}

void IconCaches::preloadIconCache()
{
    QDir folder(iconCacheFolder());
    if (!folder.exists())
        return;
    for (const auto& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const auto path = folder.filePath(name);
        if (name.contains(QStringLiteral(".raw"))) {
            QFile::remove(path);
            continue;
        }
        const auto parsed = iconCacheKey(name);
        if (!parsed)
            continue;
        const auto& [key, size] = *parsed;
        if (hasIconCacheKeyPrefix(key)) {
            QFile::remove(path);
            continue;
        }
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const auto bytes = file.read(qint64(size) * size * iconCacheBytesPerPixel + 1);
        // A file that is cut short, too long or not premultiplied pixels is someone else's or a
        // broken write: it is not loaded, and the next drawing of the image replaces it.
        if (!isPremultipliedBitmap(bytes, size))
            continue;
        QImage image(size, size, QImage::Format_RGBA8888_Premultiplied);
        if (image.isNull())
            continue;
        for (int row = 0; row < size; ++row)
            std::memcpy(image.scanLine(row), bytes.constData() + qsizetype(row) * size * 4, size_t(size) * 4);
        image.setDevicePixelRatio(size / 512.0);
        tracking_.appIcons().store(key, image);
    }
}

bool IconCaches::writeIconCacheBitmap(const QString& key, const QImage& image, int pixelSize)
{
    if (image.width() != pixelSize || image.height() != pixelSize)
        return false;
    const auto bitmap = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    if (bitmap.bytesPerLine() != pixelSize * iconCacheBytesPerPixel)
        return false;
    if (!QDir().mkpath(iconCacheFolder()))
        return false;
    QSaveFile file(QDir(iconCacheFolder()).filePath(iconCacheFileName(key, pixelSize)));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    for (int row = 0; row < pixelSize; ++row) {
        const auto* line = reinterpret_cast<const char*>(bitmap.constScanLine(row));
        if (file.write(line, qint64(pixelSize) * iconCacheBytesPerPixel) != qint64(pixelSize) * 4) {
            file.cancelWriting();
            return false;
        }
    }
    return file.commit();
}

void IconCaches::clearApplicationIconCache()
{
    tracking_.appIcons().clear();
    tracking_.windowCache().clear();
    tracking_.applicationObservers().markDirty(tracking_.applicationObservers().observedPIDs());
    if (tracking_.quicklyLaunchCachesClearHandler)
        tracking_.quicklyLaunchCachesClearHandler();
    QDir folder(iconCacheFolder());
    if (!folder.exists())
        return;
    for (const auto& info :
        folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        if (!info.isDir())
            QFile::remove(info.filePath());
}

void IconCaches::reloadApplicationIcons()
{
    clearApplicationIconCache();
    const int n = tracking_.appIcons().iconPixelSize();
    model_.replace(state::runningApps, refreshedTaskIcons(model_.runningApps(), n));
    tracking_.refreshStages().refreshTabTimestamps();
    if (const auto scanned = model_.scannedRunningApps())
        model_.replace(state::scannedRunningApps, refreshedTaskIcons(*scanned, n));
    if (!model_.lastGoodDesktopRunningApps().isEmpty())
        model_.replace(
            state::lastGoodDesktopRunningApps, refreshedTaskIcons(model_.lastGoodDesktopRunningApps(), n));
    model_.announceChange();
}

TaskList IconCaches::refreshedTaskIcons(const TaskList& items, int pixelSize)
{
    TaskList result;
    result.reserve(items.size());
    auto& icons = tracking_.appIcons();
    for (auto item : items) {
        if (const auto pack = icons.customIcons().customAppIconImage(item.appName, item.bundleIdentifier)) {
            item.icon = AppIcons::renderImageBitmap(*pack, pixelSize);
        } else if (const auto app = platform_.workspace.runningApplication(item.processIdentifier)) {
            // The backend's icon of the application is its bundle's here (a desktop entry's named
            // icon, or the window's own where the entry names none); an application without a
            // bundle is drawn from it as a running application is.
            if (!app->bundlePath.isEmpty())
                item.icon = icons.applicationIconForURL(app->bundlePath, item.bundleIdentifier, app->icon);
            else
                item.icon = icons.runningApplicationMetadata(*app).icon;
        }
        result.append(std::move(item));
    }
    return result;
}

int IconCaches::defaultIconSizeForMainScreen() const
{
    const auto screen = platform_.screens.mainScreen();
    if (!screen)
        return 128;
    return screen->pixelSize.width() == 1080 || screen->pixelSize.height() == 1080 ? 64 : 128;
}

} // namespace deze::tracking
