#include "platform/x11/X11IconPictures.h"

#include "platform/x11/X11Log.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace deze::x11 {

using namespace std::chrono_literals;

namespace {
// Long enough for an idle disk, so the icon is in the first paint.
constexpr auto pictureWait = 250ms;
// A picture is decoded no larger than this many pixels.
constexpr qint64 mostPixels = 4096 * 4096;
// More than such a picture holds uncompressed at 16 bits a channel: no icon file is larger.
constexpr qint64 mostFileBytes = mostPixels * 8;
} // namespace

// Where the thread that asked for a picture and its read aside meet.
struct X11IconPictures::Read {
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    bool givenUp = false;
    Picture picture;
};

// What the reads aside tell, outliving the pictures: a read stuck on a file must not hold the
// program's exit.
struct X11IconPictures::Mailbox {
    std::mutex mutex;
    std::condition_variable idle;
    X11IconPictures* owner = nullptr; // none once the pictures go: a read back since decodes nothing
    int decoding = 0; // the pictures being decoded, which the end waits for
};

struct X11IconPictures::FileBytes {
    QByteArray bytes;
    bool read = false; // the whole file
    bool tooLarge = false;
};

X11IconPictures::FileBytes X11IconPictures::readFile(const QByteArray& path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return {};
    const struct Closing {
        int fd;
        ~Closing() { ::close(fd); }
    } closing { fd };
    FileBytes file;
    struct stat status { };
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) {
        if (status.st_size > mostFileBytes)
            return { .tooLarge = true };
        file.bytes.reserve(status.st_size);
    }
    std::array<char, 64 * 1024> chunk {};
    for (;;) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n == 0) {
            file.read = true;
            return file;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return {};
        if (file.bytes.size() + n > mostFileBytes)
            return { .tooLarge = true };
        file.bytes.append(chunk.data(), n);
    }
}

// Decoded from the bytes in memory; on the first picture of a format, finding its reader loads
// the image readers' plugins from the disk.
X11IconPictures::Picture X11IconPictures::decode(const QString& file, FileBytes read)
{
    if (read.tooLarge) {
        qCInfo(lcX11).noquote() << "an icon file larger than" << mostFileBytes
                                << "bytes is not read:" << file;
        return {};
    }
    if (!read.read)
        return {};
    // A picture is decoded once, no larger than an icon is drawn: Qt would keep the whole of it
    // (a 4096-pixel icon in a desktop entry held 64 MB) and scale it again for every size asked.
    constexpr int drawnSide = 256, largestSide = 8192;
    QBuffer buffer(&read.bytes);
    buffer.open(QIODevice::ReadOnly);
    // The name's suffix comes first, as when the reader reads the file itself.
    const QString suffix = QFileInfo(file).suffix().toLower();
    QImageReader reader(&buffer, suffix.toLatin1());
    if (suffix == u"svg" || suffix == u"svgz" || reader.format().startsWith("svg")) {
        // Drawn from its file on the GUI thread, which finds it in memory now that it was read.
        return { .scalable = true };
    }
    const QSize size = reader.size();
    if (size.isValid()
        && (size.isEmpty() || size.width() > largestSide || size.height() > largestSide
            || qint64(size.width()) * size.height() > mostPixels)) {
        qCInfo(lcX11).noquote() << "an icon of" << size.width() << "x" << size.height()
                                << "pixels is not read:" << file;
        return {};
    }
    const QSize drawn = size.scaled(drawnSide, drawnSide, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    const bool larger = size.isValid() && std::max(size.width(), size.height()) > drawnSide;
    // Only JPEG's reader scales while it decodes; the others scale after, in the picture's own
    // depth, which for a 16-bit picture holds twice its size: it is scaled here in 8 bits.
    if (larger && reader.format() == "jpeg")
        reader.setScaledSize(drawn);
    QImage image = reader.read();
    if (image.isNull())
        return {};
    if (std::max(image.width(), image.height()) > drawnSide) {
        if (image.depth() != 32)
            image.convertTo(
                image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
        image = image.scaled(drawnSide, drawnSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    }
    return { .image = std::move(image) };
}

X11IconPictures::X11IconPictures(std::function<void(const QString& file)> arrived)
    : arrived_(std::move(arrived)), mailbox_(std::make_shared<Mailbox>())
{
    mailbox_->owner = this;
}

X11IconPictures::~X11IconPictures()
{
    std::unique_lock lock(mailbox_->mutex);
    mailbox_->owner = nullptr;
    // A decode under way ends before Qt's image readers go, and soon: the bytes and the readers
    // are in memory. A read, or a load of the readers, still waiting on the disk is not waited
    // for; it ends with the process, or decodes nothing when it is back.
    mailbox_->idle.wait(lock, [&] { return mailbox_->decoding == 0; });
}

std::optional<X11IconPictures::Picture> X11IconPictures::picture(const QString& file)
{
    if (auto in = in_.extract(file))
        return std::move(in.mapped());
    if (out_.contains(file))
        return std::nullopt;
    return readWithoutWaiting(file);
}

std::optional<X11IconPictures::Picture> X11IconPictures::readWithoutWaiting(const QString& file)
{
    auto asked = std::make_shared<Read>();
    try {
        std::thread([asked, file, path = QFile::encodeName(file), mailbox = mailbox_] {
            FileBytes read = readFile(path);
            {
                const std::lock_guard lock(mailbox->mutex);
                if (!mailbox->owner)
                    return;
                ++mailbox->decoding;
            }
            // Counted as a whole: the first picture of a format loads Qt's image plugins, and a
            // load left running at exit would meet their teardown.
            Picture picture = decode(file, std::move(read));
            bool givenUp = false;
            {
                const std::lock_guard lock(asked->mutex);
                asked->picture = std::move(picture);
                asked->done = true;
                givenUp = asked->givenUp;
            }
            asked->finished.notify_all();
            const std::lock_guard lock(mailbox->mutex);
            if (auto* owner = mailbox->owner; owner && givenUp)
                QMetaObject::invokeMethod(
                    owner, [owner, file] { owner->onRead(file); }, Qt::QueuedConnection);
            --mailbox->decoding;
            mailbox->idle.notify_all();
        }).detach();
    } catch (const std::system_error& error) {
        qCWarning(lcX11).noquote() << "an icon is not read, no thread for it:" << error.what() << file;
        return std::nullopt;
    }
    std::unique_lock lock(asked->mutex);
    // While a read given up on is still out, the disk is slow: none is waited for.
    const auto wait = out_.empty() ? pictureWait : 0ms;
    if (asked->finished.wait_for(lock, wait, [&] { return asked->done; }))
        return std::move(asked->picture);
    asked->givenUp = true;
    out_.emplace(file, asked);
    qCDebug(lcX11).noquote() << "icon" << file << "is read aside: the disk reads slowly";
    return std::nullopt;
}

void X11IconPictures::onRead(const QString& file)
{
    const auto out = out_.find(file);
    if (out == out_.end())
        return;
    {
        const std::lock_guard lock(out->second->mutex);
        in_[file] = std::move(out->second->picture);
    }
    out_.erase(out);
    arrived_(file);
    in_.erase(file);
}

QIcon X11IconPictures::iconOf(const QString& file, Picture picture)
{
    if (picture.scalable)
        return QIcon(file); // drawn at whatever size is asked
    if (picture.image.isNull())
        return {};
    return QIcon(QPixmap::fromImage(std::move(picture.image)));
}

} // namespace deze::x11
