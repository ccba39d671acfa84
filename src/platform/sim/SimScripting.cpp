/*
 * Records scripts and desktop requests and answers them from tables a test fills. One mutex guards
 * the recorded lists, the tables and the hold state, because run() may be called on other threads
 * while the test reads or changes them. A test that calls hold() can watch running() until a
 * script has arrived, then call release() to let it finish.
 */
#include "platform/sim/SimScripting.h"

namespace deze::sim {

platform::ScriptResult SimScripting::run(const platform::Script& script)
{
    std::unique_lock lock(mutex_);
    // Recorded before the wait, so a held script already shows in scripts().
    scripts_.append(script);
    ++running_;
    // Waiting gives up the mutex, so other methods can still be called meanwhile. The predicate
    // covers spurious wake-ups and returns at once when nothing is held.
    released_.wait(lock, [this] { return !holding_; });
    --running_;
    // Looked up after the wait, so an answer set while the script was held still counts.
    auto it = answers_.constFind(script.text);
    if (it != answers_.constEnd())
        return *it;
    return platform::ScriptResult { .succeeded = true };
}

bool SimScripting::showSearchResults(const QString& query)
{
    std::lock_guard lock(mutex_);
    requests_.append(QStringLiteral("search:") + query);
    return hasFileSearch;
}

bool SimScripting::revealItem(const QString& path)
{
    std::lock_guard lock(mutex_);
    requests_.append(QStringLiteral("reveal:") + path);
    return true;
}

bool SimScripting::showFolder(const QString& folder)
{
    std::lock_guard lock(mutex_);
    requests_.append(QStringLiteral("folder:") + folder);
    return true;
}

bool SimScripting::showFolders(const QStringList& folders)
{
    std::lock_guard lock(mutex_);
    requests_.append(QStringLiteral("folders:") + folders.join(u'|'));
    return hasFileManager;
}

bool SimScripting::sendDockNotification(const QString& name)
{
    std::lock_guard lock(mutex_);
    // Unlike the search and folder requests, a refused notification is not recorded.
    if (!hasDock)
        return false;
    requests_.append(QStringLiteral("dock:") + name);
    return true;
}

void SimScripting::answer(const QString& text, platform::ScriptResult result)
{
    std::lock_guard lock(mutex_);
    // A second answer for the same text replaces the first.
    answers_.insert(text, std::move(result));
}

void SimScripting::hold()
{
    std::lock_guard lock(mutex_);
    holding_ = true;
}

void SimScripting::release()
{
    {
        // The inner scope frees the mutex before the notification, so woken threads need not wait
        // for this one to let go of it.
        std::lock_guard lock(mutex_);
        holding_ = false;
    }
    released_.notify_all();
}

QList<platform::Script> SimScripting::scripts() const
{
    std::lock_guard lock(mutex_);
    return scripts_;
}

QStringList SimScripting::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

int SimScripting::running() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

std::optional<platform::ApplicationDictionary> SimScripting::applicationDictionary(const QString& bundlePath)
{
    std::lock_guard lock(mutex_);
    const auto it = dictionaries_.constFind(bundlePath);
    if (it == dictionaries_.constEnd())
        return std::nullopt;
    return *it;
}

void SimScripting::setApplicationDictionary(const QString& bundlePath, platform::ApplicationDictionary dictionary)
{
    std::lock_guard lock(mutex_);
    dictionaries_.insert(bundlePath, std::move(dictionary));
}

} // namespace deze::sim
