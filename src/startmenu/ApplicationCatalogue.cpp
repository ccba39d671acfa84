#include "startmenu/ApplicationCatalogue.h"

#include "platform/InstalledApplications.h"

#include <QCollator>

#include <algorithm>
#include <utility>
#include <vector>

namespace deze::startmenu {

ApplicationCatalogue::ApplicationCatalogue(platform::InstalledApplications& installed) : installed_(installed)
{ }

const QList<SearchableApplication>& ApplicationCatalogue::searchableApplications() const
{
    std::call_once(once_, [this] {
        applications_ = scanSearchableApplications(installed_);
        scanned_ = true;
    });
    return applications_;
}

bool ApplicationCatalogue::scanned() const
{
    return scanned_;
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

QList<SearchableApplication> ApplicationCatalogue::applicationSearchResults(const QString& text) const
{
    if (text.trimmed().isEmpty())
        return {};
    return matching(searchableApplications(), text);
}

} // namespace deze::startmenu
