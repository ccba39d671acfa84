#include "FuzzInput.h"
#include "settings/launchlist/LaunchListArchive.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

// SVG text is drawn with fonts, which want a GUI application (offscreen: no display).
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

// A Quickly Launch & Favorites export as a file: read whole, its lists checked and its icons
// decoded through the icon door.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir scratch(QDir::tempPath() + QStringLiteral("/deze-fuzz-launch-list-XXXXXX"));
    const QString archive = scratch.filePath(QStringLiteral("Fuzz.zip"));
    {
        QFile file(archive);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(fuzzInput(data, size));
    }
    (void)deze::settings::readLaunchListArchive(archive);
    return 0;
}
