#pragma once

#include "platform/Scripting.h"

#include <QHash>
#include <QList>

#include <condition_variable>
#include <mutex>

namespace deze::sim {

// Scripts to other applications, recorded and answered by script text. Safe to call from the
// script queues' threads; a held script blocks its caller until the test releases it.
class SimScripting final : public platform::Scripting {
public:
    explicit SimScripting(QString trashFolder) : trashFolder_(std::move(trashFolder)) { }

    platform::ScriptResult run(const platform::Script& script) override;
    QString trashFolder() const override { return trashFolder_; }
    bool showSearchResults(const QString& query) override;
    bool revealItem(const QString& path) override;
    bool showFolder(const QString& folder) override;
    bool showFolders(const QStringList& folders) override;
    bool sendDockNotification(const QString& name) override;
    std::optional<platform::ApplicationDictionary> applicationDictionary(const QString& bundlePath) override;

    // What applicationDictionary answers, by bundle path; other paths hold no application.
    void setApplicationDictionary(const QString& bundlePath, platform::ApplicationDictionary dictionary);

    // The answer to a script text; unanswered texts succeed with no output.
    void answer(const QString& text, platform::ScriptResult result);
    // While holding, every script waits in run() (after being recorded) until release().
    void hold();
    void release();
    // Scripts that entered run(), in order; searches, reveals and Dock notifications as
    // "search:" + text, "reveal:" + path, "folder:" + folder, "folders:" + the folders joined by
    // "|" and "dock:" + name.
    QList<platform::Script> scripts() const;
    QStringList requests() const;
    int running() const;
    bool hasDock = true;
    // Without, searches are refused (recorded all the same).
    bool hasFileSearch = true;
    // Without, a request for several folders is refused (recorded all the same).
    bool hasFileManager = true;

private:
    mutable std::mutex mutex_;
    std::condition_variable released_;
    QString trashFolder_;
    QHash<QString, platform::ScriptResult> answers_;
    QHash<QString, platform::ApplicationDictionary> dictionaries_;
    QList<platform::Script> scripts_;
    QStringList requests_;
    bool holding_ = false;
    int running_ = 0;
};

} // namespace deze::sim
