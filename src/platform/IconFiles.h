#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace deze::platform {

// Where applications' icons lie as files: the icon names an application's bundle gives, and the
// file an icon name stands for. On Linux the bundle is a desktop entry and its icon names are
// looked up the freedesktop way (the icon theme, the themes it inherits, hicolor, then the folders
// of unthemed icons). What a name stands for is kept, and heard again when the folders change.
// Main thread, but `iconFile`, which may be asked from any thread: a worker that names icons
// ahead leaves its answers kept for the main thread.
class IconFiles : public QObject {
    Q_OBJECT
public:
    ~IconFiles() override = default;

    // The icon names the bundle at `bundlePath` gives, in its order (a desktop entry's Icon= key);
    // empty when it names none or cannot be read.
    virtual QStringList bundleIconNames(const QString& bundlePath) = 0;
    // The file of the icon `name` closest to `pixelSize` pixels: an absolute path is that file
    // when it exists; a bare name is looked up. None when no file has it.
    virtual std::optional<QString> iconFile(const QString& name, int pixelSize) = 0;
    using Lookup = std::function<std::optional<QString>(const QString& name, int pixelSize)>;
    // `iconFile` as a call of its own, for a worker: any thread, and it may outlive this object
    // (a worker stuck in a read at the program's end finds nothing gone). By default this
    // object's `iconFile`, for one that outlives its workers.
    virtual Lookup lookup()
    {
        return [this](const QString& name, int pixelSize) { return iconFile(name, pixelSize); };
    }

signals:
    // The files these icon names stand for changed (an icon installed or removed, a theme
    // changed): whoever drew one of them draws it again.
    void filesChanged(const QStringList& names);
};

} // namespace deze::platform
