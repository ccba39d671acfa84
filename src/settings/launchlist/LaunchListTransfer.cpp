/*
 * Writes the Quickly Launch settings, favorites and custom icons to a ZIP archive and takes them
 * back from one. An export gathers its members in a working folder and packs them from there. An
 * import goes through three steps: the archive is read on the thread pool, the user is asked and
 * the lists are replaced on the main thread, then the icons are written on the pool and taken over
 * back on the main thread. The destructor's flag and the context object tie the pool work to this
 * object's life.
 */
#include "settings/launchlist/LaunchListTransfer.h"

#include "BuildConfig.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "packages/ArchiveMembers.h"
#include "packages/PackageWriter.h"
#include "packages/WorkingFolder.h"
#include "platform/Clock.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"
#include "settings/launchlist/LaunchListArchive.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "tracking/actions/ApplicationOpening.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

namespace deze::settings {

namespace {

// These names must stay the same as those in LaunchListArchive.cpp, since its reader refuses an
// archive holding a member it does not know.
const QString settingsMember = u"quickly-launch.plist"_s;
const QString favoritesMember = u"favorites.json"_s;
const QString iconsMember = u"icons.plist"_s;
const QString readmeMember = u"README.txt"_s;

// QSaveFile puts the bytes in place only on commit, so a short write or a full disk leaves no
// half-written member under the final name.
std::expected<void, QString> writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::unexpected(
            u"“"_s + QFileInfo(path).fileName() + u"” could not be written: "_s + file.errorString());
    return {};
}

} // namespace

// The counts are printed as given, so the caller must pass what was really written. Notes of
// blanks only are shown as "(none)".
QString LaunchListTransfer::readmeText(
    const QString& notes, qsizetype items, qsizetype favorites, qsizetype icons) const
{
    const QString trimmed = notes.trimmed();
    // The time is converted to UTC first, which is what makes the fixed "+0000" true: 14:30 at two
    // hours ahead of UTC is written as 12:30:00 +0000.
    const QString exported = clock_.wallNow().toUTC().toString(u"yyyy-MM-dd HH:mm:ss"_s) + u" +0000"_s;
    return u"Deze Quickly Launch & Favorites\n"_s
        + u"Personal, local use only. This is not a Deze package: it holds paths and items from one Mac.\n"_s
        + u"Deze version: "_s + QString::fromLatin1(build::version) + u'\n' + u"Exported: "_s + exported
        + u'\n' + u"Quickly Launch items: "_s + QString::number(items) + u" · Favorites: "_s
        + QString::number(favorites) + u" · Custom icons: "_s + QString::number(icons) + u'\n' + u'\n'
        + u"Notes:\n"_s + (trimmed.isEmpty() ? u"(none)"_s : trimmed) + u'\n';
}

void LaunchListTransfer::showFailure(const QString& title, const QString& text)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = title;
    alert.informativeText = text;
    alert.buttons = { u"OK"_s };
    (void)alerts_.presentTaskbarAlert(alert);
}

void LaunchListTransfer::exportQuicklyLaunchAndFavorites()
{
    shell::Alert ask;
    ask.messageText = u"Export Quickly Launch & Favorites"_s;
    ask.informativeText = u"Optional notes, saved in the description file inside the .zip."_s;
    ask.buttons = { u"Continue"_s, u"Cancel"_s };
    ask.textField = shell::AlertTextField { u"Notes (optional)"_s, QString(), QSize(380, 24) };
    const shell::AlertAnswer answer = alerts_.presentTaskbarAlert(ask);
    // Any answer but the first button, Continue, ends the export before a destination is asked
    // for.
    if (answer.response != shell::alertFirstButton)
        return;
    const auto destination = dialogs_.chooseSaveFile({ .title = u"Export Quickly Launch & Favorites"_s,
        .suggestedName = defaultFileName,
        .nameFilters = { u"ZIP archives (*.zip)"_s } });
    if (!destination)
        return;
    if (const auto written = writeExport(answer.text, *destination); !written)
        showFailure(u"Export Failed"_s, written.error());
}

// Each step returns its error at once, and the archive is packed only after every member has been
// written, so a failure while gathering never reaches the destination.
std::expected<void, QString> LaunchListTransfer::writeExport(const QString& notes, const QString& destination)
{
    auto folder = packages::WorkingFolder::create(paths_.temporary(), u"launch-export");
    if (!folder)
        return std::unexpected(folder.error().message());

    const auto settings
        = platform::PropertyList::serialize(launchers_.maintenance().quicklyLaunchSettingsSnapshot());
    if (!settings)
        return std::unexpected(settings.error());
    if (auto w = writeFile(folder->filePath(settingsMember), *settings); !w)
        return w;

    QJsonArray favorites;
    for (const StartFavorite& favorite : model_.startFavorites())
        favorites.append(favorite.toJson());
    // Objects keep their keys sorted.
    if (auto w = writeFile(
            folder->filePath(favoritesMember), QJsonDocument(favorites).toJson(QJsonDocument::Indented));
        !w)
        return w;

    // Numbered in the dictionary's order; an unreadable file leaves its number out.
    QVariantMap iconMembers;
    const QString iconsFolder = launchers_.items().localIconsFolder();
    int number = 0;
    qsizetype written = 0;
    const StringMap& icons = model_.quicklyLaunchLocalIcons();
    // `number` moves on in the loop header, so `continue` uses it up too. With three icons of
    // which the second is unreadable, the members are icon-0.png and icon-2.png, and `written` is
    // 2.
    for (auto it = icons.cbegin(); it != icons.cend(); ++it, ++number) {
        // Only a plain file name is joined to the icons folder; a slash or a leading dot, as in
        // "../x", could lead out of it.
        if (it.value().contains(u'/') || it.value().startsWith(u'.'))
            continue;
        QFile file(iconsFolder + u'/' + it.value());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        // One byte more than the limit is asked for, so an oversized file shows itself by its
        // length without being read whole.
        const QByteArray bytes = file.read(packages::limits::memberBytes + 1);
        if (file.error() != QFileDevice::NoError || bytes.size() > packages::limits::memberBytes)
            continue;
        const QString member = u"icon-"_s + QString::number(number) + u".png"_s;
        if (auto w = writeFile(folder->filePath(member), bytes); !w)
            return w;
        // The item key is kept only here, since the member name carries just a number; the import
        // finds its way back to the item through this map.
        iconMembers.insert(it.key(), member);
        ++written;
    }
    const auto iconList = platform::PropertyList::serialize(iconMembers);
    if (!iconList)
        return std::unexpected(iconList.error());
    // Written even when no icon was exported, because the list of names below includes it in every
    // case.
    if (auto w = writeFile(folder->filePath(iconsMember), *iconList); !w)
        return w;
    // `written` is passed rather than the size of the icon dictionary, so skipped icons are not
    // counted in the description.
    const QString readme = readmeText(
        notes, launchers_.items().cachedQuicklyLaunchItems().size(), model_.startFavorites().size(), written);
    if (auto w = writeFile(folder->filePath(readmeMember), readme.toUtf8()); !w)
        return w;

    QStringList names { settingsMember, favoritesMember, iconsMember, readmeMember };
    for (auto it = iconMembers.cbegin(); it != iconMembers.cend(); ++it)
        names.append(it.value().toString());
    // Compared code unit by code unit: capitals first, "icon-10" before "icon-2".
    std::ranges::sort(
        names, [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseSensitive) < 0; });
    const auto archived = packages::writePortablePackage(
        names, folder->path(), destination, packages::SealPassphrase(model_.presetSealPassphrase()));
    if (!archived)
        return std::unexpected(archived.error().message());
    return {};
}

void LaunchListTransfer::importQuicklyLaunchAndFavorites()
{
    const auto chosen = dialogs_.chooseFiles({ .title = u"Import Quickly Launch & Favorites"_s,
        .prompt = u"Import"_s,
        .directory = {},
        .multipleSelection = false,
        .chooseDirectories = false,
        .nameFilters = { u"ZIP archives (*.zip)"_s } });
    if (!chosen)
        return;
    // Only the first path is used, as the chooser does not allow several. The call returns at
    // once; the question comes when the read is done.
    readImport(chosen->constFirst());
}

LaunchListTransfer::~LaunchListTransfer()
{
    // A read still going stops at its next icon, and its result finds no one.
    cancelled_->store(true);
}

// The pool task holds its own share of the cancel flag and a copy of the path, so it touches no
// member of this object and may outlive it. The continuation does use `this`, and runs only while
// `context_` exists.
void LaunchListTransfer::readImport(const QString& archive, std::function<void(bool)> done)
{
    // Read, checked and its icons decoded on the pool: nothing of a hostile archive holds up the
    // main thread, which only asks and applies.
    QtConcurrent::run(
        [archive, cancelled = cancelled_] { return readLaunchListArchive(archive, *cancelled); })
        .then(&context_,
            [this, archive, done = std::move(done)](
                const std::expected<LaunchListImport, QString>& read) mutable {
                // `done` is called here only for a refused or cancelled import. Otherwise it is
                // handed on and called after the icons are in, so it is heard once.
                if (!applyImport(archive, read)) {
                    if (done)
                        done(false);
                    return;
                }
                takeImportedIcons(read->iconPngs, std::move(done));
            });
}

// The icons folder is looked up while the task is being set up, on the calling thread; the pool
// gets only that value and the PNGs, not `opening_`. The step also runs for an import without
// icons, so the replacing is done with an empty map too.
void LaunchListTransfer::takeImportedIcons(QHash<QString, QByteArray> pngs, std::function<void(bool)> done)
{
    // Each icon is written whole, waiting for the disk: hundreds of them on the pool.
    QtConcurrent::run([folder = opening_.localNoExportFolderURL(), pngs = std::move(pngs)] {
        return tracking::ApplicationOpening::writeQuicklyLaunchLocalIconPngs(folder, pngs);
    }).then(&context_, [this, done = std::move(done)](const QHash<QString, QString>& written) {
        // The model takes the names that the writing returned, so this must wait for the files.
        // The caches are dropped once more because items may have been built between the replaced
        // settings and the arrival of the icons.
        opening_.replaceQuicklyLaunchLocalIcons(written);
        launchers_.items().dropItemCaches();
        if (done)
            done(true);
    });
}

// Returns true only when the lists were replaced. Nothing is changed before the user confirms, so
// a failed read or a Cancel leaves the current lists as they were.
bool LaunchListTransfer::applyImport(
    const QString& archive, const std::expected<LaunchListImport, QString>& read)
{
    if (!read) {
        // An empty message means the read was cancelled, which is no failure to show.
        if (!read.error().isEmpty())
            showFailure(u"Import Failed"_s, read.error());
        return false;
    }
    shell::Alert confirm;
    confirm.style = shell::AlertStyle::Warning;
    confirm.messageText = u"Replace Quickly Launch and Favorites?"_s;
    confirm.informativeText
        = u"Your current Quickly Launch items, Favorites and their custom icons are replaced with the ones in "_s
        + QFileInfo(archive).fileName() + u"."_s;
    if (read->iconsLeftOut > 0)
        confirm.informativeText
            += u"\n\n%1 of its custom icons could not be read and are left out."_s.arg(read->iconsLeftOut);
    confirm.buttons = { u"Replace"_s, u"Cancel"_s };
    if (!alerts_.confirm(confirm))
        return false;

    // Favorites are renumbered after the imported ones are set, since the renumbering works on the
    // list in the model. The caches go last, so that items built from now on see the new settings.
    launchers_.maintenance().applyImportedQuicklyLaunchSettings(read->quicklyLaunchSettings);
    model_.set(setting::startFavorites, read->favorites);
    launchers_.favorites().renumberFavoriteOrders();
    // The icons follow once they are written.
    launchers_.items().dropItemCaches();
    return true;
}

} // namespace deze::settings
