#include "app/PackageFileImports.h"

#include "app/AppLog.h"

#include <QFileInfo>

namespace deze::app {

void PackageFileImports::stop()
{
    stopped_ = true;
    pending_.clear();
}

void PackageFileImports::importPackageFiles(const QStringList& paths)
{
    if (stopped_)
        return;
    pending_.append(paths);
    // An import asked for from inside a running one (its dialogs run the event loop) only queues.
    if (running_)
        return;
    running_ = true;
    bool imported = false;
    while (!pending_.isEmpty()) {
        const QFileInfo file(pending_.takeFirst());
        if (!file.exists() || !file.isFile()) {
            qCWarning(lcApp).noquote() << "package file no longer there:" << file.filePath();
            continue;
        }
        imported = true;
        if (actions_.import)
            actions_.import(QUrl::fromLocalFile(file.absoluteFilePath()));
    }
    running_ = false;
    if (imported && !stopped_ && actions_.afterImports)
        actions_.afterImports();
}

} // namespace deze::app
