// An image format whose reader's library is slow to load, as from a disk that does not answer:
// loading it reads the file DEZE_SLOW_IMAGE_PLUGIN_FILE names (a FIFO the test holds) first.
#include <QFile>
#include <QImage>
#include <QImageIOPlugin>

namespace deze::test {

namespace {
const bool loaded = [] {
    if (const QByteArray path = qgetenv("DEZE_SLOW_IMAGE_PLUGIN_FILE"); !path.isEmpty()) {
        QFile file(QFile::decodeName(path));
        if (file.open(QIODevice::ReadOnly))
            (void)file.readAll();
    }
    return true;
}();
} // namespace

class SlowImageHandler final : public QImageIOHandler {
public:
    bool canRead() const override { return loaded; }
    bool read(QImage* image) override
    {
        *image = QImage(4, 4, QImage::Format_RGB32);
        image->fill(Qt::blue);
        return true;
    }
};

class SlowImagePlugin final : public QImageIOPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QImageIOHandlerFactoryInterface_iid FILE "SlowImagePlugin.json")
public:
    Capabilities capabilities(QIODevice*, const QByteArray& format) const override
    {
        return format == "dezeslow" ? CanRead : Capabilities();
    }
    QImageIOHandler* create(QIODevice* device, const QByteArray& format) const override
    {
        auto* handler = new SlowImageHandler;
        handler->setDevice(device);
        handler->setFormat(format);
        return handler;
    }
};

} // namespace deze::test

#include "SlowImagePlugin.moc"
