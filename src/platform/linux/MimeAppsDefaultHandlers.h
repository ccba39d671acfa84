#pragma once

#include "platform/DefaultHandlers.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace deze::native {

class DesktopEntries;

// Default applications by the freedesktop MIME-apps rules: the "Default Applications" of the
// mimeapps.list files in their lookup order, the first installed id of a list winning; without
// one, the added associations and then the entries that name the type, less removed associations.
// The files are read at each question (they are small and asked about seldom), so a choice the
// user makes shows at once.
class MimeAppsDefaultHandlers final : public platform::DefaultHandlers {
public:
    MimeAppsDefaultHandlers(QStringList listFiles, DesktopEntries& entries)
        : listFiles_(std::move(listFiles)), entries_(entries)
    { }

    std::optional<QString> defaultApplication(const QString& mimeType) override;
    QStringList defaultApplications(const QString& mimeType) override;
    // Those the lists name: asks no question of every entry.
    QStringList chosenApplications(const QString& mimeType) override;

    // The lookup order of the mimeapps.list files for an environment: each of the configuration,
    // then the data folders' "applications" folders, with the current desktops' own lists first.
    static QStringList standardListFiles(const QProcessEnvironment& environment);

private:
    bool installed(const QString& id);
    // The defaults, the added associations, then (when `byEntries`) the entries naming the type;
    // only the first when `firstOnly`.
    QStringList candidates(const QString& mimeType, bool firstOnly, bool byEntries = true);

    QStringList listFiles_;
    DesktopEntries& entries_;
};

} // namespace deze::native
