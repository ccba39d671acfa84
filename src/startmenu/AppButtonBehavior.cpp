/*
 * Stores what the two application buttons do and which folders they use, and turns the ticked
 * folders into a sorted application list or opens them. Reads fall back to defaults when a stored
 * value is absent or of the wrong type. Gathered lists are cached by folder selection, and save
 * drops them all after writing. AppButtonBehaviorSection edits a copy of one button's values and
 * sends all three through save after each change.
 */
#include "startmenu/AppButtonBehavior.h"

#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/SystemInfo.h"
#include "platform/Workspace.h"
#include "shell/UnavailableReasons.h"
#include "tracking/utilities/DeferredCalls.h"


#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

namespace {

// An application is its desktop entry here; a bundle folder counts as one too.
bool isApplication(const QFileInfo& info)
{
    // Suffix and type must both match: a folder named tools.desktop is walked as an ordinary
    // folder, and a plain file named tools.app is passed over.
    const QString suffix = info.suffix();
    return (info.isFile() && suffix.compare(u"desktop"_s, Qt::CaseInsensitive) == 0)
        || (info.isDir() && suffix.compare(u"app"_s, Qt::CaseInsensitive) == 0);
}

// Walks depth first in name order and appends to `found` as it goes. A bundle folder is recorded
// but not entered. The caller passes the same sets for every ticked folder, so a folder ticked
// along with its parent adds nothing twice.
void gather(const QString& folder, QSet<QString>& seen, QSet<QString>& walked, QStringList& found)
{
    // A folder reached twice through links is walked once.
    const QString real = QFileInfo(folder).canonicalFilePath();
    // The canonical path is empty for a folder that does not exist, so missing folders end here.
    // The second test also stops a link that points back to a parent from recursing without end.
    if (real.isEmpty() || walked.contains(real))
        return;
    walked.insert(real);
    const auto entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    for (const auto& entry : entries) {
        if (isApplication(entry)) {
            if (!seen.contains(entry.filePath())) {
                seen.insert(entry.filePath());
                found.append(entry.filePath());
            }
        } else if (entry.isDir()) {
            gather(entry.filePath(), seen, walked, found);
        }
    }
}

} // namespace

QString AppButtonBehavior::description(const QString& behavior, bool macOS)
{
    if (behavior == applicationsList)
        return u"Lists the apps in the ticked folders."_s;
    if (behavior == finderFolders)
        return macOS ? u"Opens the ticked folders in Finder."_s
                     : u"Opens the ticked folders in the file manager."_s;
    // Reached for any name other than the two tested above, not just macOSLauncher.
    return macOS ? u"Opens the macOS app launcher; the folders aren't used."_s
                 : shell::unavailable::applicationLauncher;
}

QString AppButtonBehavior::label(const QString& behavior, bool macOS)
{
    return !macOS && behavior == finderFolders ? u"File Manager Folders"_s : behavior;
}

bool AppButtonBehavior::macOS() const
{
    return platform_.systemInfo.hasFeature(platform::DesktopFeature::MacOSServices);
}

QString AppButtonBehavior::userApplicationsFolderName() const
{
    return macOS() ? u"~User/Applications"_s
                   : platform::homeAbbreviated(userApplicationsFolder(), platform_.paths.home());
}

AppButtonBehavior::AppButtonBehavior(AppModel& model, platform::Platform& platform)
    : model_(model),
      platform_(platform),
      later_(std::make_unique<tracking::DeferredCalls>(platform.scheduler))
{ }

AppButtonBehavior::~AppButtonBehavior() = default;

// Kind::list with "SelectedPaths" gives "dezeAppListSelectedPaths". Stored settings are found
// under these names, so changing a part loses what users have saved.
QString AppButtonBehavior::key(Kind kind, const char* what) const
{
    return (kind == Kind::list ? u"dezeAppList"_s : u"dezeAppFolder"_s) + QLatin1StringView(what);
}

QString AppButtonBehavior::behavior(Kind kind) const
{
    const auto stored = model_.defaultsDomain()
                            .value(key(kind, "Behavior"));
    // Only the type is checked: any stored string is returned, even one that is not among
    // behaviors().
    if (stored && stored->typeId() == QMetaType::QString)
        return stored->toString();
    return kind == Kind::list ? applicationsList : finderFolders;
}

// Takes a string list or a variant list made up of strings; a single element of another type
// rejects the whole value instead of being dropped. A stored empty list is returned as it is, not
// replaced by the fallback, so a user who unticked everything keeps nothing ticked.
QStringList AppButtonBehavior::pathsOrDefault(const QString& name, const QStringList& fallback) const
{
    const auto stored = model_.defaultsDomain().value(name);
    if (!stored)
        return fallback;
    if (stored->typeId() == QMetaType::QStringList)
        return stored->toStringList();
    if (stored->typeId() != QMetaType::QVariantList)
        return fallback;
    QStringList paths;
    for (const auto& value : stored->toList()) {
        if (value.typeId() != QMetaType::QString)
            return fallback;
        paths.append(value.toString());
    }
    return paths;
}

QStringList AppButtonBehavior::selectedPaths(Kind kind) const
{
    // Until something is stored, every built-in folder counts as ticked.
    return pathsOrDefault(key(kind, "SelectedPaths"), builtInFolders());
}

QStringList AppButtonBehavior::customPaths(Kind kind) const
{
    return pathsOrDefault(key(kind, "CustomPaths"), {});
}

QString AppButtonBehavior::userApplicationsFolder() const
{
    return platform_.paths.userApplications();
}

// The user's folder goes last wherever the platform lists it: /a, user, /b becomes /a, /b, user.
// openSelectedFolders relies on that position.
QStringList AppButtonBehavior::builtInFolders() const
{
    QStringList folders;
    const QString user = userApplicationsFolder();
    for (const auto& folder : platform_.paths.applicationFolders())
        if (folder != user)
            folders.append(folder);
    folders.append(user);
    return folders;
}

QStringList AppButtonBehavior::folderList(Kind kind) const
{
    return builtInFolders() + customPaths(kind);
}

QStringList AppButtonBehavior::applications(Kind kind)
{
    const QStringList folders = selectedPaths(kind);
    // The key holds only the folders in their ticked order, so both kinds share an entry when
    // their selections are the same. Names are taken when a list is gathered, so displayName
    // should be set before the first call.
    const QString cacheKey = folders.join(u'\n');
    if (const auto it = applicationsCache_.constFind(cacheKey); it != applicationsCache_.cend())
        return *it;
    QSet<QString> seen;
    QSet<QString> walked;
    QStringList found;
    for (const auto& folder : folders)
        gather(folder, seen, walked, found);
    QStringList names;
    for (const auto& path : found)
        names.append(displayName ? displayName(path) : QFileInfo(path).completeBaseName());
    // Positions are sorted instead of paths, so each name is worked out once and `found` stays
    // parallel to `names`. Names Zebra, apple, mango give the order 1, 2, 0. The stable sort
    // leaves equal names in the order they were found.
    std::vector<qsizetype> order(found.size());
    for (qsizetype i = 0; i < found.size(); ++i)
        order[std::size_t(i)] = i;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::ranges::stable_sort(
        order, [&](qsizetype a, qsizetype b) { return collator.compare(names.at(a), names.at(b)) < 0; });
    QStringList sorted;
    for (const auto i : order)
        sorted.append(found.at(i));
    applicationsCache_.insert(cacheKey, sorted);
    return sorted;
}

void AppButtonBehavior::openSelectedFolders(Kind kind)
{
    // Drops the last built-in folder, the user's own, leaving the system's. With system folder A,
    // custom folder C and user folder U ticked in that order, `last` is A and `first` is C, U, so
    // they open as C, U, A.
    const QStringList system = builtInFolders().mid(0, builtInFolders().size() - 1);
    QStringList first;
    QStringList last;
    for (const auto& path : selectedPaths(kind))
        (system.contains(path) ? last : first).append(path);
    for (const auto& path : first + last)
        if (QFileInfo::exists(path))
            platform_.workspace.openUrl(QUrl::fromLocalFile(path));
}

void AppButtonBehavior::requestConfiguration()
{
    // Deferred, so the caller has returned before any observer is told.
    later_->after(
        platform::seconds(0.45), [this] { model_.notificationCenter().post(u"dezeConfigureAppButtons"_s); });
}

void AppButtonBehavior::save(
    Kind kind, const QString& behavior, const QStringList& checked, const QStringList& custom)
{
    // The lists are written as variant lists of strings, a form that pathsOrDefault reads back.
    auto& defaults = model_.defaultsDomain();
    (void)defaults.setValue(key(kind, "Behavior"), behavior);
    (void)defaults.setValue(key(kind, "SelectedPaths"), QVariant(checked).toList());
    (void)defaults.setValue(key(kind, "CustomPaths"), QVariant(custom).toList());
    // The model keeps its own copy of the folder button's behaviour for the system launcher.
    if (kind == Kind::folder)
        model_.set(setting::dezeAppFolderBehavior, behavior);
    // Dropped even when the selection is unchanged, so the next applications() call walks the
    // folders again for either button.
    applicationsCache_.clear();
}

// The values are read once here. A change stored elsewhere later is not noticed, and the next save
// from this section writes over it. `behaviors` is held by reference and must outlive the section.
AppButtonBehaviorSection::AppButtonBehaviorSection(
    AppButtonBehavior& behaviors, AppButtonBehavior::Kind kind, QString title, QString glyph)
    : behaviors_(behaviors),
      kind_(kind),
      title_(std::move(title)),
      glyph_(std::move(glyph)),
      behavior_(behaviors.behavior(kind)),
      checkedPaths_(behaviors.selectedPaths(kind)),
      customPaths_(behaviors.customPaths(kind))
{ }

QStringList AppButtonBehaviorSection::folderList() const
{
    // Built from this section's own custom paths, not the stored ones, because removeFolders needs
    // the list as it stands before the save.
    return behaviors_.builtInFolders() + customPaths_;
}

void AppButtonBehaviorSection::save()
{
    behaviors_.save(kind_, behavior_, checkedPaths_, customPaths_);
}

void AppButtonBehaviorSection::setBehavior(const QString& behavior)
{
    behavior_ = behavior;
    save();
}

// Ticking a ticked path adds no second entry, and unticking removes every copy. The section is
// saved even if nothing changed.
void AppButtonBehaviorSection::setTicked(const QString& path, bool ticked)
{
    if (ticked && !checkedPaths_.contains(path))
        checkedPaths_.append(path);
    else if (!ticked)
        checkedPaths_.removeAll(path);
    save();
}

bool AppButtonBehaviorSection::addFolder(const QString& path)
{
    if (path.isEmpty() || folderList().contains(path))
        return false;
    customPaths_.append(path);
    // The stored ticks may already name a path that was not listed, so it is checked for
    // separately.
    if (!checkedPaths_.contains(path))
        checkedPaths_.append(path);
    save();
    return true;
}

void AppButtonBehaviorSection::removeFolders()
{
    // The custom list shrinks first, and then ticks without a listed folder go. With built-in A,
    // custom B and C, and A and B ticked, custom becomes C and the ticks become A. In the other
    // order B would still be listed and would keep its tick.
    customPaths_.removeIf([&](const QString& path) { return checkedPaths_.contains(path); });
    const QStringList listed = folderList();
    checkedPaths_.removeIf([&](const QString& path) { return !listed.contains(path); });
    save();
}

} // namespace deze::startmenu
