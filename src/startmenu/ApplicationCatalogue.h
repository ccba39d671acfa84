#pragma once

#include "packages/editor/InstalledApplicationIndex.h"
#include "platform/IconFiles.h"
#include "platform/InstalledApplications.h"

#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace deze::startmenu {

// One application of the catalogue, identified by its path (on Linux its desktop entry); `name`
// is the name it is shown and searched by.
struct SearchableApplication {
    QString path;
    QString name;
    friend bool operator==(const SearchableApplication&, const SearchableApplication&) = default;
};

// Every application of the application folders, sorted by name: an index read on a worker thread
// at the first search of the run (or the first question of the package editor) and handed to the
// main thread whole, then read again the same way when the folders change; searches answer from
// the index there is meanwhile. Main thread.
//
// The worker is a thread of the read's own, which nothing joins: on a busy disk a read takes
// seconds, and a quit meanwhile waited for it (Qt's pool is joined as the application ends). It
// reads through the platform's scanner and lookup, which outlive their objects, and an index that
// comes back after the catalogue went is dropped.
class ApplicationCatalogue final : public QObject, public packages::InstalledApplicationIndex {
    Q_OBJECT
public:
    static constexpr qsizetype resultLimit = 30;

    // Where a read names the applications' icon files, on its worker: the answers are kept by the
    // icon files, so the rows drawn from the index load files already found (or known missing).
    // The size is the one the rows draw at, asked on the main thread as each read starts.
    struct IconNaming {
        platform::IconFiles& files;
        std::function<int()> pixelSize;
    };

    explicit ApplicationCatalogue(
        platform::InstalledApplications& installed, std::optional<IconNaming> icons = std::nullopt);
    // Waits for no read under way.
    ~ApplicationCatalogue() override;

    // The index: empty until the first read has ended. Does not start one.
    const QList<SearchableApplication>& searchableApplications() const { return applications_; }
    // The first read has ended.
    bool scanned() const { return scanned_; }
    // The first read is asked for (it starts at the first search with a text).
    bool requested() const { return requested_; }
    // Starts the first read; nothing once it has started.
    void prepare();
    // Waits for the read under way and takes its index (tests, benchmarks).
    void waitForIndex();

    // A fresh scan, sorted: ascending by name, ignoring case, in the user's collation; equal
    // names keep the order of the folders. Any thread.
    static QList<SearchableApplication> scanSearchableApplications(
        platform::InstalledApplications& installed);
    // The same, each application's icon named at `pixelSize` as it is read. Any thread.
    static QList<SearchableApplication> scanSearchableApplications(
        platform::InstalledApplications& installed, platform::IconFiles& icons, int pixelSize);
    static QList<SearchableApplication> scanSearchableApplications(
        const platform::InstalledApplications::Scan& scan, const platform::IconFiles::Lookup& lookup,
        int pixelSize);
    static void sortByName(QList<SearchableApplication>& applications);

    // The applications whose name holds the text (trimmed, case ignored, accents counted), in
    // the catalogue's order, at most the first 30. A blank text finds nothing and starts no read.
    QList<SearchableApplication> applicationSearchResults(const QString& text);
    static QList<SearchableApplication> matching(
        const QList<SearchableApplication>& catalogue, const QString& text);

    // The index for the package editor.
    void withApplications(const QObject& context, Ready ready) override;

Q_SIGNALS:
    // A new index came in.
    void indexChanged();

private:
    // Where a read and the catalogue meet; it outlives the catalogue while a read is out.
    struct Read;
    void startRead();
    void take(QList<SearchableApplication> applications);
    void onRead(const std::shared_ptr<Read>& read);
    void onFoldersChanged();

    platform::InstalledApplications& installed_;
    std::optional<IconNaming> icons_;
    QList<SearchableApplication> applications_;
    std::shared_ptr<Read> reading_; // the read under way, none when its index is taken
    bool requested_ = false;
    bool scanned_ = false;
    bool readAgain_ = false; // the folders changed while a read was under way
};

} // namespace deze::startmenu
