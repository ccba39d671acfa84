#include "startmenu/ApplicationCatalogue.h"

#include "platform/IconFiles.h"
#include "platform/InstalledApplications.h"

#include <QCollator>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

namespace deze::startmenu {

ApplicationCatalogue::ApplicationCatalogue(
    platform::InstalledApplications& installed, std::optional<IconNaming> icons)
    : installed_(installed), icons_(std::move(icons))
{
    connect(&reading_, &QFutureWatcher<QList<SearchableApplication>>::finished, this, [this] {
        if (std::exchange(pending_, false))
            take(reading_.result());
    });
}

ApplicationCatalogue::~ApplicationCatalogue()
{
    if (requested_)
        installed_.watch({});
    reading_.waitForFinished();
}

void ApplicationCatalogue::prepare()
{
    if (requested_)
        return;
    requested_ = true;
    // Watched from the first read on: before it nothing is shown that could be out of date.
    installed_.watch([this] { onFoldersChanged(); });
    startRead();
}

void ApplicationCatalogue::startRead()
{
    readAgain_ = false;
    pending_ = true;
    if (!icons_) {
        reading_.setFuture(
            QtConcurrent::run([&installed = installed_] { return scanSearchableApplications(installed); }));
        return;
    }
    reading_.setFuture(
        QtConcurrent::run([&installed = installed_, &files = icons_->files, pixels = icons_->pixelSize()] {
            return scanSearchableApplications(installed, files, pixels);
        }));
}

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
    if (reading_.isRunning())
        readAgain_ = true;
    else
        startRead();
}

void ApplicationCatalogue::waitForIndex()
{
    if (!std::exchange(pending_, false))
        return;
    reading_.waitForFinished();
    take(reading_.result());
}

QList<SearchableApplication> ApplicationCatalogue::scanSearchableApplications(
    platform::InstalledApplications& installed)
{
    QList<SearchableApplication> applications;
    for (const auto& found : installed.scan())
        applications.append({ .path = found.path, .name = found.name });
    sortByName(applications);
    return applications;
}

QList<SearchableApplication> ApplicationCatalogue::scanSearchableApplications(
    platform::InstalledApplications& installed, platform::IconFiles& icons, int pixelSize)
{
    QList<SearchableApplication> applications;
    for (const auto& found : installed.scan()) {
        // A first lookup walks the theme chain's folders; a miss walks them all. Here, not on the
        // main thread while the first results are drawn.
        if (!found.icon.trimmed().isEmpty())
            (void)icons.iconFile(found.icon, pixelSize);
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
    std::vector<std::pair<QString, qsizetype>> keys;
    keys.reserve(static_cast<std::size_t>(applications.size()));
    for (qsizetype i = 0; i < applications.size(); ++i)
        keys.emplace_back(applications.at(i).name.toCaseFolded(), i);
    std::stable_sort(keys.begin(), keys.end(),
        [&collator](const auto& a, const auto& b) { return collator.compare(a.first, b.first) < 0; });
    QList<SearchableApplication> sorted;
    sorted.reserve(applications.size());
    for (const auto& key : keys)
        sorted.append(std::move(applications[key.second]));
    applications = std::move(sorted);
}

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
    prepare();
    return matching(applications_, text);
}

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
    prepare();
    // Once: the first index that comes in. Gone with the context.
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(this, &ApplicationCatalogue::indexChanged, &context, [once, hand] {
        QObject::disconnect(*once);
        hand();
    });
}

} // namespace deze::startmenu
