// A small drag source for the end-to-end tests: a window titled "Drag Source" that, pressed,
// drags one file (the one named on its command line, else a file it writes) to wherever the
// pointer takes it, as a file manager would. When the drag ends it prints "drag ended: " and "copied" or "refused", then quits.
#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

#include <cstdio>

namespace {

class Source final : public QWidget {
public:
    explicit Source(QString path) : path_(std::move(path))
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
        auto* mime = new QMimeData;
        mime->setUrls({ QUrl::fromLocalFile(path_) });
        drag->setMimeData(mime);
        const Qt::DropAction result = drag->exec(Qt::CopyAction);
        std::printf("drag ended: %s\n", result == Qt::CopyAction ? "copied" : "refused");
        std::fflush(stdout);
        QApplication::quit();
    }

private:
    QString path_;
};

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QString path = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (path.isEmpty()) {
        path = QDir::temp().filePath(QStringLiteral("deze-dragged.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write("dragged\n");
    }
    Source source(path);
    source.move(700, 600);
    source.show();
    std::printf("ready\n");
    std::fflush(stdout);
    return app.exec();
}
