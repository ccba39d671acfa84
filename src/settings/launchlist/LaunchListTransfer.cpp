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
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "tracking/actions/ApplicationOpening.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace deze::settings {

namespace {

const QString settingsMember = u"quickly-launch.plist"_s;
const QString favoritesMember = u"favorites.json"_s;
const QString iconsMember = u"icons.plist"_s;
const QString readmeMember = u"README.txt"_s;

bool isIconMemberName(const QString& name)
{
    static const QRegularExpression pattern(u"^icon-(0|[1-9][0-9]{0,8})\\.png$"_s);
    return pattern.match(name).hasMatch();
}

QString lastComponent(const QString& name)
{
    return name.section(u'/', -1);
}

std::expected<void, QString> writeFile(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return std::unexpected(
            u"“"_s + QFileInfo(path).fileName() + u"” could not be written: "_s + file.errorString());
    return {};
}

// An image decoded only when its stated size is within the bound.
std::optional<QImage> decodeIcon(const QByteArray& bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    if (!size.isValid() || size.width() > LaunchListTransfer::largestIconSide
        || size.height() > LaunchListTransfer::largestIconSide)
        return std::nullopt;
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return std::nullopt;
    return image;
}

} // namespace

QString LaunchListTransfer::readmeText(
    const QString& notes, qsizetype items, qsizetype favorites, qsizetype icons) const
{
    const QString trimmed = notes.trimmed();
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
    for (auto it = icons.cbegin(); it != icons.cend(); ++it, ++number) {
        if (it.value().contains(u'/') || it.value().startsWith(u'.'))
            continue;
        QFile file(iconsFolder + u'/' + it.value());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.read(packages::limits::memberBytes + 1);
        if (file.error() != QFileDevice::NoError || bytes.size() > packages::limits::memberBytes)
            continue;
        const QString member = u"icon-"_s + QString::number(number) + u".png"_s;
        if (auto w = writeFile(folder->filePath(member), bytes); !w)
            return w;
        iconMembers.insert(it.key(), member);
        ++written;
    }
    const auto iconList = platform::PropertyList::serialize(iconMembers);
    if (!iconList)
        return std::unexpected(iconList.error());
    if (auto w = writeFile(folder->filePath(iconsMember), *iconList); !w)
        return w;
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
    (void)readImport(chosen->constFirst());
}

bool LaunchListTransfer::readImport(const QString& archive)
{
    const QString notOurs
        = QFileInfo(archive).fileName() + u" is not a Deze Quickly Launch & Favorites export."_s;
    const auto refuse = [&](const QString& text) {
        showFailure(u"Import Failed"_s, text);
        return false;
    };
    const auto members = packages::readArchiveMembers(archive);
    if (!members)
        return refuse(notOurs);
    // By the last part of the name: a folder inside the archive is fine; only our members, once.
    QHash<QString, QByteArray> byName;
    for (const packages::ArchiveMember& member : *members) {
        const QString name = lastComponent(member.name);
        const bool ours = name == settingsMember || name == favoritesMember || name == iconsMember
            || name == readmeMember || isIconMemberName(name);
        if (!ours || byName.contains(name))
            return refuse(notOurs);
        byName.insert(name, member.bytes);
    }
    if (!byName.contains(settingsMember) || !byName.contains(favoritesMember))
        return refuse(notOurs);
    const auto settings = platform::PropertyList::parse(byName.value(settingsMember));
    if (!settings)
        return refuse(settings.error());
    if (settings->typeId() != QMetaType::QVariantMap)
        return refuse(notOurs);
    const QJsonDocument favoritesJson = QJsonDocument::fromJson(byName.value(favoritesMember));
    if (!favoritesJson.isArray())
        return refuse(notOurs);
    QList<StartFavorite> favorites;
    for (const QJsonValue& value : favoritesJson.array()) {
        auto favorite = StartFavorite::fromJson(value);
        if (!favorite)
            return refuse(notOurs);
        favorites.append(std::move(*favorite));
    }
    QHash<QString, QImage> icons;
    if (const auto list = platform::PropertyList::parse(byName.value(iconsMember));
        list && list->typeId() == QMetaType::QVariantMap) {
        const QVariantMap map = list->toMap();
        for (auto it = map.cbegin(); it != map.cend(); ++it) {
            const QString member = it.value().toString();
            // A recorded name with a folder part is not one of ours.
            if (it.value().typeId() != QMetaType::QString || lastComponent(member) != member
                || !byName.contains(member) || !isIconMemberName(member))
                continue;
            if (auto image = decodeIcon(byName.value(member)))
                icons.insert(it.key(), std::move(*image));
        }
    }

    shell::Alert confirm;
    confirm.style = shell::AlertStyle::Warning;
    confirm.messageText = u"Replace Quickly Launch and Favorites?"_s;
    confirm.informativeText
        = u"Your current Quickly Launch items, Favorites and their custom icons are replaced with the ones in "_s
        + QFileInfo(archive).fileName() + u"."_s;
    confirm.buttons = { u"Replace"_s, u"Cancel"_s };
    if (!alerts_.confirm(confirm))
        return false;

    launchers_.maintenance().applyImportedQuicklyLaunchSettings(settings->toMap());
    model_.set(setting::startFavorites, std::move(favorites));
    launchers_.favorites().renumberFavoriteOrders();
    opening_.removeAllQuicklyLaunchLocalIcons();
    for (auto it = icons.cbegin(); it != icons.cend(); ++it)
        opening_.saveQuicklyLaunchLocalIcon(it.value(), it.key());
    launchers_.items().dropItemCaches();
    return true;
}

} // namespace deze::settings
