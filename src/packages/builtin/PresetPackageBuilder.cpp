// Packs a built-in preset's sources into its QPAK package at build time, with the program's own
// writer and seal, so the package the program ships is one it reads like any other:
//   deze_preset_package_builder <version> <sources folder> <package>
// The sources are one settings property list ("*.plist", sealed as the preset member), one icon
// manifest ("*_qpak.json") and the images it names; the pack text is written here.

#include "appearance/IconPacks.h"
#include "model/AppModel.h"
#include "packages/PackageArchive.h"
#include "packages/PackageWriter.h"
#include "packages/SealedSettings.h"
#include "platform/PropertyList.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>

using namespace Qt::Literals::StringLiterals;

namespace {

int fail(const QString& message)
{
    std::fprintf(stderr, "deze_preset_package_builder: %s\n", qPrintable(message));
    return 1;
}

QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 4)
        return fail(u"usage: deze_preset_package_builder <version> <sources folder> <package>"_s);
    const QString version = arguments[1];
    const QDir sources(arguments[2]);
    const QString package = QFileInfo(arguments[3]).absoluteFilePath();

    const QStringList plists = sources.entryList({ u"*.plist"_s }, QDir::Files, QDir::Name);
    const QStringList manifests = sources.entryList({ u"*_qpak.json"_s }, QDir::Files, QDir::Name);
    if (plists.size() != 1 || manifests.size() != 1)
        return fail(u"the sources need one settings list and one icon manifest"_s);

    QTemporaryDir staging;
    if (!staging.isValid())
        return fail(u"no staging folder"_s);
    const auto stage = [&](const QString& name, const QByteArray& bytes) {
        return writeAll(staging.filePath(name), bytes);
    };

    // Sealed as every copy of the program opens it unless its user changed the passphrase.
    const deze::packages::SealPassphrase passphrase(
        deze::AppModel::defaultStoredForm(deze::SettingId::presetSealPassphrase).toString());
    const auto settings = deze::platform::PropertyList::parse(readAll(sources.filePath(plists[0])));
    if (!settings || settings->typeId() != QMetaType::QVariantMap)
        return fail(plists[0] + u" is no settings dictionary"_s);
    const auto sealed = deze::packages::SealedSettings::seal(settings->toMap(), passphrase);
    if (!sealed)
        return fail(sealed.error().message());

    QStringList members { manifests[0], QString(deze::packages::packTextName) };
    const QStringList images = sources.entryList({ u"*.png"_s }, QDir::Files, QDir::Name);
    members += images;
    members.append(QString(deze::packages::presetMemberName));

    if (!stage(manifests[0], readAll(sources.filePath(manifests[0]))))
        return fail(u"the manifest could not be staged"_s);
    for (const QString& image : images)
        if (!stage(image, readAll(sources.filePath(image))))
            return fail(image + u" could not be staged"_s);
    const QByteArray packText = deze::appearance::IconPacks::packText(
        version, QDateTime::currentDateTimeUtc(), QFileInfo(package).fileName(), int(images.size()), {});
    if (!stage(QString(deze::packages::packTextName), packText)
        || !stage(QString(deze::packages::presetMemberName), *sealed))
        return fail(u"the pack text or the preset could not be staged"_s);

    QDir().mkpath(QFileInfo(package).path());
    if (auto written = deze::packages::writePortablePackage(members, staging.path(), package, passphrase);
        !written)
        return fail(written.error().message());
    return 0;
}
