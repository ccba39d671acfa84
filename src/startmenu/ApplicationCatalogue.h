#pragma once

#include <QList>
#include <QString>

#include <atomic>
#include <mutex>

namespace deze::platform {
class InstalledApplications;
}

namespace deze::startmenu {

// One application of the catalogue, identified by its path (on Linux its desktop entry); `name`
// is the name it is shown and searched by.
struct SearchableApplication {
    QString path;
    QString name;
    friend bool operator==(const SearchableApplication&, const SearchableApplication&) = default;
};

// Every application of the application folders, sorted by name, scanned once per run at its
// first read (the first search waits for it) and never again: later installs are seen after a
// restart. The first read may come from any thread; concurrent first reads wait for one scan.
class ApplicationCatalogue {
public:
    static constexpr qsizetype resultLimit = 30;

    explicit ApplicationCatalogue(platform::InstalledApplications& installed);

    const QList<SearchableApplication>& searchableApplications() const;
    bool scanned() const;

    // A fresh scan, sorted: ascending by name, ignoring case, in the user's collation; equal
    // names keep the order of the folders.
    static QList<SearchableApplication> scanSearchableApplications(
        platform::InstalledApplications& installed);
    static void sortByName(QList<SearchableApplication>& applications);

    // The applications whose name holds the text (trimmed, case ignored, accents counted), in
    // the catalogue's order, at most the first 30. A blank text finds nothing and scans nothing.
    QList<SearchableApplication> applicationSearchResults(const QString& text) const;
    static QList<SearchableApplication> matching(
        const QList<SearchableApplication>& catalogue, const QString& text);

private:
    platform::InstalledApplications& installed_;
    mutable std::once_flag once_;
    mutable QList<SearchableApplication> applications_;
    mutable std::atomic<bool> scanned_ = false;
};

} // namespace deze::startmenu
