/*
 * Keeps a name-sorted index of the installed applications, read on a worker thread and used on the
 * catalogue's own. prepare starts the folder watch and the first read; the worker leaves its
 * result in a shared Read and queues onRead, which passes it to take, where the index is replaced
 * and announced. waitForIndex blocks for the same result instead. Searches answer from whatever
 * index is there, so callers that need a complete one use withApplications or listen for
 * indexChanged.
 */
#include "startmenu/ApplicationCatalogue.h"

#include "startmenu/StartMenuLog.h"

#include <QCollator>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace deze::startmenu {

// Held through a shared_ptr by both the worker and the catalogue, so either may finish first. The
// mutex guards `applications` and `owner`.
struct ApplicationCatalogue::Read {
    std::mutex mutex;
    std::condition_variable done;
    // Empty until the scan has ended; waitForIndex waits for it to be filled.
    std::optional<QList<SearchableApplication>> applications;
    ApplicationCatalogue* owner = nullptr; // none once the catalogue went or took the index itself
};

ApplicationCatalogue::ApplicationCatalogue(
    platform::InstalledApplications& installed, std::optional<IconNaming> icons)
    : installed_(installed), icons_(std::move(icons))
{ }

ApplicationCatalogue::~ApplicationCatalogue()
{
    if (requested_)
        installed_.watch({});
    // A read still out may wait on the disk for as long as it takes: it ends on its own, and
    // what it hands back goes nowhere.
    if (reading_) {
        // With the lock held, the worker either has already queued its call, which Qt discards
        // along with the object, or will find no owner and queue nothing.
        const std::lock_guard lock(reading_->mutex);
        reading_->owner = nullptr;
    }
}

void ApplicationCatalogue::prepare()
{
    // Later calls do nothing: after the first read, new ones come from folder changes.
    if (requested_)
        return;
    requested_ = true;
    // Watched from the first read on: before it nothing is shown that could be out of date.
    installed_.watch([this] { onFoldersChanged(); });
    startRead();
}

// Every caller gets here with reading_ empty, so there is at most one read out at a time.
void ApplicationCatalogue::startRead()
{
    // Cleared before the scan begins, so a change reported while it runs is remembered for another
    // read.
    readAgain_ = false;
    auto read = std::make_shared<Read>();
    read->owner = this;
    platform::IconFiles::Lookup lookup;
    int pixels = 0;
    if (icons_) {
        lookup = icons_->files.lookup();
        pixels = icons_->pixelSize();
    }
    try {
        // The scanner, the lookup and the pixel size are obtained on the calling thread and
        // captured by value. The worker reaches the catalogue only through read->owner.
        std::thread([read, scan = installed_.scanner(), lookup = std::move(lookup), pixels] {
            auto applications = scanSearchableApplications(scan, lookup, pixels);
            // Held until the call is queued, so the destructor cannot clear the owner and finish
            // between the test and the post.
            const std::lock_guard lock(read->mutex);
            read->applications = std::move(applications);
            read->done.notify_all();
            if (ApplicationCatalogue* owner = read->owner)
                QMetaObject::invokeMethod(
                    owner, [owner, read] { owner->onRead(read); }, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error& error) {
        // reading_ stays empty here, so the next folder change tries again and waitForIndex
        // returns at once.
        qCWarning(lcStartMenu).noquote()
            << "the applications are not read, no thread for it:" << error.what();
        return;
    }
    // Setting this after the thread has started is early enough: onRead is queued to the
    // catalogue's thread and cannot run before control returns to its event loop.
    reading_ = std::move(read);
}

void ApplicationCatalogue::onRead(const std::shared_ptr<Read>& read)
{
    // Compared by identity, since waitForIndex may have taken this read and take may have begun a
    // newer one by the time the queued call arrives.
    if (read != reading_)
        return; // taken by a wait already
    reading_.reset();
    QList<SearchableApplication> applications;
    {
        const std::lock_guard lock(read->mutex);
        applications = std::move(*read->applications);
    }
    take(std::move(applications));
}

// A result that a folder change has made stale is still published, and the read started here
// announces its own index later. The signal comes last because its receivers use applications_ and
// may test scanned_.
void ApplicationCatalogue::take(QList<SearchableApplication> applications)
{
    applications_ = std::move(applications);
    scanned_ = true;
    if (readAgain_)
        startRead();
    Q_EMIT indexChanged();
}

void ApplicationCatalogue::onFoldersChanged()
{
    // Any number of changes during one read lead to a single further read.
    if (reading_)
        readAgain_ = true;
    else
        startRead();
}

// Waits only for a read already under way and starts none, so prepare has to come first. Emptying
// reading_ makes the queued onRead for the same read a no-op, which matters because the result is
// moved out here.
void ApplicationCatalogue::waitForIndex()
{
    const auto read = std::exchange(reading_, {});
    if (!read)
        return;
    QList<SearchableApplication> applications;
    {
        std::unique_lock lock(read->mutex);
        // The predicate covers a scan that finished before the wait began as well as spurious
        // wakeups.
        read->done.wait(lock, [&] { return read->applications.has_value(); });
        read->owner = nullptr;
        applications = std::move(*read->applications);
    }
    take(std::move(applications));
}

QList<SearchableApplication> ApplicationCatalogue::scanSearchableApplications(
    platform::InstalledApplications& installed)
{
    // An empty lookup skips the icon step; the scan runs on the calling thread.
    return scanSearchableApplications([&installed] { return installed.scan(); }, {}, 0);
}

QList<SearchableApplication> ApplicationCatalogue::scanSearchableApplications(
    platform::InstalledApplications& installed, platform::IconFiles& icons, int pixelSize)
{
    return scanSearchableApplications([&installed] { return installed.scan(); },
        [&icons](const QString& name, int pixels) { return icons.iconFile(name, pixels); }, pixelSize);
}

QList<SearchableApplication> ApplicationCatalogue::scanSearchableApplications(
    const platform::InstalledApplications::Scan& scan, const platform::IconFiles::Lookup& lookup,
    int pixelSize)
{
    QList<SearchableApplication> applications;
    for (const auto& found : scan()) {
        // A first lookup walks the theme chain's folders; a miss walks them all. Here, not on the
        // main thread while the first results are drawn.
        if (lookup && !found.icon.trimmed().isEmpty())
            (void)lookup(found.icon, pixelSize);
        applications.append({ .path = found.path, .name = found.name });
    }
    sortByName(applications);
    return applications;
}

void ApplicationCatalogue::sortByName(QList<SearchableApplication>& applications)
{
    // One collator per sort: a collator is not to be shared between threads. Names are folded
    // first, since a collator without its own case folding (the C locale's) compares by case.
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each folded name is paired with its old position, so folding happens once per name rather
    // than at each comparison. The names beta, Alpha, Gamma become (beta,0), (alpha,1), (gamma,2)
    // and sort to positions 1, 0, 2.
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(static_cast<std::size_t>(applications.size()));
    for (qsizetype i = 0; i < applications.size(); ++i)
        keys.emplace_back(applications.at(i).name.toCaseFolded(), i);
    std::stable_sort(keys.begin(), keys.end(),
        [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    QList<SearchableApplication> sorted;
    sorted.reserve(applications.size());
    // Each position occurs once among the keys, so no entry is moved from twice.
    for (const auto& key : keys)
        sorted.append(std::move(applications[key.second]));
    applications = std::move(sorted);
}

// Finds the text anywhere in the name regardless of case: " edi " matches "Text Editor". Hits keep
// the catalogue's order, and the walk stops at resultLimit, so with a sorted catalogue the first
// names win.
QList<SearchableApplication> ApplicationCatalogue::matching(
    const QList<SearchableApplication>& catalogue, const QString& text)
{
    const QString trimmed = text.trimmed();
    QList<SearchableApplication> results;
    if (trimmed.isEmpty())
        return results;
    for (const auto& application : catalogue) {
        if (!application.name.contains(trimmed, Qt::CaseInsensitive))
            continue;
        results.append(application);
        if (results.size() == resultLimit)
            break;
    }
    return results;
}

QList<SearchableApplication> ApplicationCatalogue::applicationSearchResults(const QString& text)
{
    if (text.trimmed().isEmpty())
        return {};
    // The first real search starts the read and does not wait for it, so it may return nothing
    // until indexChanged arrives. Blank text starts no read.
    prepare();
    return matching(applications_, text);
}

// Calls `ready` before returning if an index has come in before, even while a newer read is out;
// otherwise it is called later, once.
void ApplicationCatalogue::withApplications(const QObject& context, Ready ready)
{
    const auto hand = [this, ready = std::move(ready)] {
        QList<packages::IndexedApplication> indexed;
        indexed.reserve(applications_.size());
        for (const auto& application : std::as_const(applications_))
            indexed.append({ .path = application.path, .name = application.name });
        ready(indexed);
    };
    if (scanned_) {
        hand();
        return;
    }
    // Connecting after this loses no signal, because a result is delivered through the event loop
    // or waitForIndex, not from inside prepare.
    prepare();
    // Once: the first index that comes in. Gone with the context.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(this, &ApplicationCatalogue::indexChanged, &context, [once, hand] {
        // Disconnected before the hand-over, so an indexChanged raised while `ready` runs does not
        // call it again. The connection sits in a shared pointer because it is known only after
        // connect returns.
        QObject::disconnect(*once);
        hand();
    });
}

} // namespace deze::startmenu
