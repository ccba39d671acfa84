#pragma once

#include "platform/DefaultHandlers.h"

#include <QHash>
#include <QProcessEnvironment>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace deze::native {

class DesktopEntries;

// Default applications by the freedesktop MIME-apps rules: the "Default Applications" of the
// mimeapps.list files in their lookup order, the first installed id of a list winning; without
// one, the added associations and then the entries that name the type, less removed associations.
// Each file is parsed once and kept with what identifies that version of it (device, inode, size,
// modification and change times): a question costs a stat per file, and a file that changed or was
// replaced is parsed again, so a choice the user makes shows at once.
class MimeAppsDefaultHandlers final : public platform::DefaultHandlers {
public:
    MimeAppsDefaultHandlers(QStringList listFiles, DesktopEntries& entries)
        : listFiles_(std::move(listFiles)), parsed_(std::size_t(listFiles_.size())), entries_(entries)
    { }

    std::optional<QString> defaultApplication(const QString& mimeType) override;
    QStringList defaultApplications(const QString& mimeType) override;
    // Those the lists name: asks no question of every entry.
    QStringList chosenApplications(const QString& mimeType) override;

    // The lookup order of the mimeapps.list files for an environment: each of the configuration,
    // then the data folders' "applications" folders, with the current desktops' own lists first.
    static QStringList standardListFiles(const QProcessEnvironment& environment);

    struct Associations {
        QStringList defaults;
        QStringList added;
        QStringList removed;
    };

private:
    // What tells one version of a file from another; `exists` false for a missing file.
    struct Version {
        bool exists = false;
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        std::int64_t size = 0;
        std::int64_t modifiedNs = 0;
        std::int64_t changedNs = 0;
        bool operator==(const Version&) const = default;
    };
    struct Parsed {
        bool valid = false;
        // Changed too close to its reading for the times to tell a later write apart.
        bool recent = false;
        Version version;
        QHash<QString, Associations> byType;
    };
    const Parsed& parsed(qsizetype index);

    bool installed(const QString& id);
    // The defaults, the added associations, then (when `byEntries`) the entries naming the type;
    // only the first when `firstOnly`.
    QStringList candidates(const QString& mimeType, bool firstOnly, bool byEntries = true);

    QStringList listFiles_;
    std::vector<Parsed> parsed_;
    DesktopEntries& entries_;
};

} // namespace deze::native
