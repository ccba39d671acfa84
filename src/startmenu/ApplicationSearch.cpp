#include "startmenu/ApplicationSearch.h"

#include "BuildConfig.h"
#include "platform/Defaults.h"
#include "platform/Platform.h"
#include "platform/Scripting.h"
#include "startmenu/StartMenuColors.h"
#include "tracking/icons/AppIcons.h"
#include "tracking/utilities/Periphery.h"

using namespace Qt::StringLiterals;

namespace deze::startmenu {

ApplicationSearch::ApplicationSearch(
    platform::Platform& platform, tracking::AppIcons& icons, tracking::Periphery& periphery)
    : platform_(platform), icons_(icons), periphery_(periphery), catalogue_(platform.installedApplications)
{ }

QString ApplicationSearch::emptyText(const QString& text)
{
    return text.trimmed().isEmpty() ? u"Type in Find Anything to search"_s : u"No matching applications"_s;
}

QColor ApplicationSearch::fieldColor(const QString& interfaceMode, const QColor& controlBackground) const
{
    // Written straight to the defaults by the colour settings, outside the settings table.
    const auto stored = platform_.defaults.domain(QString::fromLatin1(build::bundleIdentifier))
                            .stringValue(u"interfaceTextBoxColor"_s);
    return StartMenuColors::startMenuTextBoxColor(interfaceMode, stored, controlBackground);
}

QImage ApplicationSearch::iconOf(const SearchableApplication& application) const
{
    return icons_.applicationIconForURL(application.path, std::nullopt, std::nullopt);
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
    const QList<SearchableApplication> found = results(text);
    if (!found.isEmpty())
        openApplication(found.front());
}

} // namespace deze::startmenu
