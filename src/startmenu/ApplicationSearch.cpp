/*
 * Takes the typed text to the catalogue and a chosen result on to the opening, scripting or file
 * search helpers. Drawn rows are kept in a small picture cache of its own, keyed by path, in front
 * of the icon source. That cache holds pictures of one look and one size at a time, and a new
 * index empties it.
 */
#include "startmenu/ApplicationSearch.h"

#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/Scripting.h"
#include "startmenu/StartMenuColors.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/Periphery.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

// The size function keeps a reference to `icons` and is called at later reads, so `icons` must
// outlive the catalogue made here.
ApplicationSearch::ApplicationSearch(
    platform::Platform& platform, tracking::AppIcons& icons, tracking::Periphery& periphery)
    : ApplicationSearch(platform, icons, periphery,
        std::make_unique<ApplicationCatalogue>(platform.installedApplications,
            ApplicationCatalogue::IconNaming {
                platform.iconFiles, [&icons] { return icons.iconPixelSize(); } }))
{ }

ApplicationSearch::ApplicationSearch(platform::Platform& platform, tracking::AppIcons& icons,
    tracking::Periphery& periphery, ApplicationCatalogue& catalogue)
    : platform_(platform), icons_(icons), periphery_(periphery), catalogue_(catalogue)
{
    connectCatalogue();
}

// Members are initialised in the order of their declaration, so ownCatalogue_ must stay declared
// before catalogue_, which is bound to the object it holds. `own` is already moved from by then
// and can't be used for the binding.
ApplicationSearch::ApplicationSearch(platform::Platform& platform, tracking::AppIcons& icons,
    tracking::Periphery& periphery, std::unique_ptr<ApplicationCatalogue> own)
    : platform_(platform),
      icons_(icons),
      periphery_(periphery),
      ownCatalogue_(std::move(own)),
      catalogue_(*ownCatalogue_)
{
    connectCatalogue();
}

void ApplicationSearch::connectCatalogue()
{
    // A path can stay in the index while the application behind it has changed, so pictures kept
    // by path are not carried over to a new index.
    QObject::connect(
        &catalogue_, &ApplicationCatalogue::indexChanged, &catalogue_, [this] { rowIcons_.clear(); });
}

QString ApplicationSearch::emptyText(const QString& text)
{
    return text.trimmed().isEmpty() ? u"Type in Find Anything to search"_s : u"No matching applications"_s;
}

QColor ApplicationSearch::fieldColor(const AppModel& model, const QColor& controlBackground)
{
    const QString& stored = model.interfaceTextBoxColor();
    return StartMenuColors::startMenuTextBoxColor(model.interfaceBaseColorMode(),
        stored.isEmpty() ? std::nullopt : std::optional(stored), controlBackground);
}

QImage ApplicationSearch::iconOf(const SearchableApplication& application)
{
    // Look and size are asked at each call, so a change of either takes effect at the next row
    // drawn, without a signal.
    const QString key = icons_.iconLook() + QString::number(icons_.iconPixelSize());
    if (key != rowIconsKey_) {
        rowIcons_.clear();
        rowIconsKey_ = key;
    }
    if (const auto it = rowIcons_.constFind(application.path); it != rowIcons_.cend())
        return *it;
    // Kept at the size of one point per pixel (a row shows it at 27 points): the drawn bitmap of
    // the icon cache is several times larger.
    QImage icon = icons_.applicationIconForURL(application.path, std::nullopt, std::nullopt);
    // Only the width decides. A square icon of 512 pixels becomes 64 by 64 with a ratio of 64 / 64
    // = 1; one of 48 pixels is kept as it came, ratio included.
    if (icon.width() > rowIconPixels) {
        icon = icon.scaled(rowIconPixels, rowIconPixels, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        icon.setDevicePixelRatio(static_cast<double>(icon.width()) / rowIconPixels);
    }
    // Emptied whole rather than entry by entry: with 256 pictures held, the next new path clears
    // them and is then stored alone, so the limit is never passed.
    if (rowIcons_.size() >= rowIconLimit)
        rowIcons_.clear();
    rowIcons_.insert(application.path, icon);
    return icon;
}

void ApplicationSearch::openApplication(const SearchableApplication& application)
{
    periphery_.opening.openApplicationAtURL(application.path, std::nullopt);
}

void ApplicationSearch::revealApplicationInFinder(const SearchableApplication& application)
{
    platform_.scripting.revealItem(application.path);
}

void ApplicationSearch::searchFilesAndFolders(const QString& text)
{
    periphery_.scripts.searchInFinder(text);
}

void ApplicationSearch::submit(const QString& text)
{
    if (periphery_.scripts.searchInFinder(text))
        return;
    // Blank text, no match and an index not read yet all give an empty list, for which front()
    // must not be called; nothing opens then.
    const QList<SearchableApplication> found = results(text);
    if (!found.isEmpty())
        openApplication(found.front());
}

} // namespace deze::startmenu
