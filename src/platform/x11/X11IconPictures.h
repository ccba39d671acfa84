#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace deze::x11 {

// The pictures of running applications' icon files, read aside: on a busy disk a file, and the
// image readers' plugins on the first picture of a format, take seconds to read, and the bar is
// not held meanwhile. A picture is waited for a moment only; one given up on is told by `arrived`
// once it is in. The end waits for a decode under way (the bytes are in memory by then, though
// the first of a format loads the readers) but not for a read: one still out ends on its own and
// decodes nothing. The thread it is made on only.
class X11IconPictures final : public QObject {
public:
    // A picture file decoded: an SVG is drawn from its file at whatever size is asked.
    struct Picture {
        QImage image;
        bool scalable = false;
    };

    // `arrived` is called with a file whose picture was given up on and is in now: a call of
    // `picture` for it meanwhile has it.
    explicit X11IconPictures(std::function<void(const QString& file)> arrived);
    ~X11IconPictures() override;
    X11IconPictures(const X11IconPictures&) = delete;
    X11IconPictures& operator=(const X11IconPictures&) = delete;

    // The picture of `file`; none when the wait for it ran out or a read of it is still out.
    std::optional<Picture> picture(const QString& file);
    static QIcon iconOf(const QString& file, Picture picture);

private:
    struct Read;
    struct Mailbox;
    // A picture file's bytes, read with the system's calls alone: the read is what waits on a
    // busy disk, and it may still run while the program ends, when Qt's own parts are going.
    struct FileBytes;
    static FileBytes readFile(const QByteArray& path);
    static Picture decode(const QString& file, FileBytes read);
    std::optional<Picture> readWithoutWaiting(const QString& file);
    void onRead(const QString& file);

    std::function<void(const QString&)> arrived_;
    // By path: the reads given up on and still out (not asked again meanwhile), and those in
    // since, until `arrived` has handed them on.
    std::map<QString, std::shared_ptr<Read>> out_;
    std::map<QString, Picture> in_;
    std::shared_ptr<Mailbox> mailbox_;
};

} // namespace deze::x11
