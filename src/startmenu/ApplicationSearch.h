#pragma once

#include "startmenu/ApplicationCatalogue.h"

#include <memory>

#include <QColor>
#include <QHash>
#include <QImage>

namespace deze {
class AppModel;
}
namespace deze::platform {
struct Platform;
}
namespace deze::tracking {
class AppIcons;
struct Periphery;
} // namespace deze::tracking

namespace deze::startmenu {

// What the Find Anything search does: its results over the catalogue, opening a result, showing
// where it lies, and handing the typed text to the system's file search (where there is one).
class ApplicationSearch {
public:
    // `icons` draws the results; `periphery` opens them and hands text to the file search.
    ApplicationSearch(
        platform::Platform& platform, tracking::AppIcons& icons, tracking::Periphery& periphery);
    // The same over the program's one catalogue, which other windows read too.
    ApplicationSearch(platform::Platform& platform, tracking::AppIcons& icons, tracking::Periphery& periphery,
        ApplicationCatalogue& catalogue);

    ApplicationCatalogue& catalogue() { return catalogue_; }
    QList<SearchableApplication> results(const QString& text)
    {
        return catalogue_.applicationSearchResults(text);
    }
    // What the Search list says when it has no result.
    static QString emptyText(const QString& text);

    // The field's fill when glass is off: the text-box colour of the interface colour mode, or
    // the one derived from the base colour, else `controlBackground`.
    static QColor fieldColor(const AppModel& model, const QColor& controlBackground);
    // Drawn once for each entry of the index and kept with it, until a new index comes in, the
    // icons' look or size changes, or dropRowIcons.
    QImage iconOf(const SearchableApplication& application);
    // The icon caches were emptied (an icon pack came or went).
    void dropRowIcons() { rowIcons_.clear(); }
    static constexpr int rowIconPixels = 64;
    static constexpr qsizetype rowIconLimit = 256;
    void openApplication(const SearchableApplication& application);
    // The file manager at the application's folder, the application selected.
    void revealApplicationInFinder(const SearchableApplication& application);
    void searchFilesAndFolders(const QString& text);
    // Return in the field: the system's file search for the text; where the system has none, the
    // first result opens instead (so Return is never a dead key).
    void submit(const QString& text);

private:
    ApplicationSearch(platform::Platform& platform, tracking::AppIcons& icons, tracking::Periphery& periphery,
        std::unique_ptr<ApplicationCatalogue> own);
    void connectCatalogue();

    platform::Platform& platform_;
    tracking::AppIcons& icons_;
    tracking::Periphery& periphery_;
    // Made here only when none is handed in.
    std::unique_ptr<ApplicationCatalogue> ownCatalogue_;
    ApplicationCatalogue& catalogue_;
    QHash<QString, QImage> rowIcons_; // by path
    QString rowIconsKey_; // the look and size they were drawn for
};

} // namespace deze::startmenu
