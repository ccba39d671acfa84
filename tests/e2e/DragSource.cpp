// A small drag source for the end-to-end tests: a window titled "Drag Source" that, pressed,
// drags one file (the one named on its command line, else a file it writes) to wherever the
// pointer takes it, as a file manager would. When the drag ends it prints "drag ended: " and "copied" or
// "refused", then quits. With --answer-after MS it takes that long over every request for its data, as a busy
// or stuck program does (its whole main thread waits meanwhile).
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

// Data that keeps its asker waiting.
class SlowData final : public QMimeData {
public:
    explicit SlowData(int delayMs) : delayMs_(delayMs) { }

protected:
    QVariant retrieveData(const QString& format, QMetaType type) const override
    {
        QThread::msleep(static_cast<unsigned long>(delayMs_));
        return QMimeData::retrieveData(format, type);
    }

private:
    int delayMs_;
};

class Source final : public QWidget {
public:
    Source(QString path, int delayMs) : path_(std::move(path)), delayMs_(delayMs)
    {
        setWindowTitle(QStringLiteral("Drag Source"));
        setFixedSize(160, 80);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto* drag = new QDrag(this);
        auto* mime = delayMs_ > 0 ? new SlowData(delayMs_) : new QMimeData;
        mime->setUrls({ QUrl::fromLocalFile(path_) });
        drag->setMimeData(mime);
        const Qt::DropAction result = drag->exec(Qt::CopyAction);
        std::printf("drag ended: %s\n", result == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
        QApplication::quit();
    }

private:
    QString path_;
    int delayMs_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    int delayMs = 0;
    if (arguments.size() >= 2 && arguments.front() == QStringLiteral("--answer-after")) {
        delayMs = arguments.at(1).toInt();
        arguments = arguments.mid(2);
    }
    QString path = arguments.value(0);
    if (path.isEmpty()) {
        path = QDir::temp().filePath(QStringLiteral("deze-dragged.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("dragged\n");
    }
    Source source(path, delayMs);
    source.move(700, 600);
    source.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
