#pragma once

// Package files opened with the program, from its command line or handed over by a second
// instance: imported one after the other on the main thread, each after the previous one's
// dialogs have ended, and each checked again before use (it may have gone meanwhile). Files that
// arrive while an import runs wait their turn.

#include <QObject>
#include <QStringList>
#include <QUrl>

#include <functional>

namespace deze::app {

class PackageFileImports final : public QObject {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const QUrl& file)> import;
        // After a run that imported at least one file.
        std::function<void()> afterImports;
    };

    explicit PackageFileImports(Actions actions, QObject* parent = nullptr)
        : QObject(parent), actions_(std::move(actions))
    { }

    void importPackageFiles(const QStringList& paths);
    // The program quits: what waits is dropped, and a run under way ends after its file.
    void stop();

private:
    Actions actions_;
    QStringList pending_;
    bool running_ = false;
    bool stopped_ = false;
};

} // namespace deze::app
