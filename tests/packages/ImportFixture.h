/*
 * Builds packages and sealed preset files on disk for import tests and wires up the import flow
 * that consumes them. makePackage turns a PackageParts into a .qpak by writing loose members to a
 * stage folder, packing them and deleting the folder; storedPreset goes the other way and unpacks
 * a package from the presets folder. Both use the passphrase of the same packages object, so a
 * round trip works. Tests queue answers on alerts before starting an import, then read
 * alerts.shown, presenter.runs and the presets folder.
 */
#pragma once

#include "PresetsFixture.h"

#include "appearance/CustomAppIconManifest.h"
#include "packages/DezePackageInspectAction.h"
#include "packages/IconPackImport.h"
#include "packages/PackageImport.h"
#include "packages/PackageImportCommands.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"
#include "packages/SealedSettings.h"

#include <QImage>
#include <QRandomGenerator>
#include <QUrl>

namespace deze::packages::test {

// What a package made for a test holds.
struct PackageParts {
    std::optional<QVariantMap> preset; // sealed as "deze_preset.deze"
    int applications = 0; // App01 … with images
    QMap<QString, QString> themes; // theme key → image file written
    // Optional, so an empty map differs from no map: an empty one still gives the package a
    // manifest.
    std::optional<QMap<QString, QString>> colors;
    std::optional<DezeColorAppearance> appearance;
    // Goes into deze_icon_pack.txt. The default equals runningVersion below; a test that wants the
    // version question sets another value, such as 9.0.
    QString version = QStringLiteral("3.1");
    bool preview = false;
    // False leaves out the images as well as the manifest file, whatever applications and themes
    // say.
    bool manifest = true; // with applications, themes or colours
};

// Records the details panels instead of showing them.
class RecordingDetailsPresenter final : public PackageDetailsPresenter {
public:
    struct Run {
        DezePackageDetails details;
        std::optional<QRect> dialog;
    };
    void runPackageDetails(const DezePackageDetails& details, const std::optional<QRect>& dialog) override
    {
        // Keeps a copy and returns at once, so the import goes on and the details can be checked
        // after it has ended.
        runs.push_back({ details, dialog });
    }
    std::vector<Run> runs;
};

// The import flows on the simulated desktop, with the real package archive, icon packs and
// preset settings behind them.
class ImportTest : public PresetsTest {
protected:
    QString writeImage(const QString& path, QColor color = Qt::red)
    {
        QImage image(16, 16, QImage::Format_ARGB32);
        image.fill(color);
        image.save(path, "PNG");
        return path;
    }

    // A package "<name>.qpak" in `folder` (the home when empty).
    QString makePackage(const QString& name, const PackageParts& parts, QString folder = {})
    {
        if (folder.isEmpty())
            folder = home.path() + QStringLiteral("/packages");
        QDir().mkpath(folder);
        // The counter is shared with storedPreset and raised before use, so no two calls in a test
        // meet in one folder: stage-1, then stored-2.
        const QString stage = home.path() + QStringLiteral("/stage-") + QString::number(++staged_);
        QDir().mkpath(stage);
        QStringList members;
        const bool withIcons = parts.manifest
            && (parts.applications > 0 || !parts.themes.isEmpty() || parts.colors || parts.appearance);
        if (withIcons) {
            appearance::CustomAppIconManifest manifest;
            manifest.folder = name;
            for (int i = 1; i <= parts.applications; ++i) {
                // Padded to two digits: i = 1 gives App01, and from it App01.png and
                // org.example.app01.
                const QString app = QStringLiteral("App%1").arg(i, 2, 10, QLatin1Char('0'));
                manifest.applications.insert(app,
                    { app, app + QStringLiteral(".png"), std::nullopt,
                        QStringLiteral("org.example.") + app.toLower() });
                // The hue moves ten degrees per application, so App01 to App36 differ and App37
                // repeats App01. The member list holds names relative to the stage folder, hence
                // the last path section.
                members.append(writeImage(
                    stage + u'/' + app + QStringLiteral(".png"), QColor::fromHsv(i * 10 % 360, 200, 200))
                                   .section(u'/', -1));
            }
            for (auto it = parts.themes.cbegin(); it != parts.themes.cend(); ++it)
                members.append(writeImage(stage + u'/' + it.value(), Qt::blue).section(u'/', -1));
            if (!parts.themes.isEmpty())
                manifest.themeIcons = parts.themes;
            manifest.applicationColors = parts.colors;
            manifest.colorAppearance = parts.appearance;
            write(stage + u'/' + name + QStringLiteral("_qpak.json"),
                appearance::encodeCustomAppIconManifest(manifest));
            members.append(name + QStringLiteral("_qpak.json"));
        }
        write(stage + QStringLiteral("/deze_icon_pack.txt"),
            "Deze Icon Pack\nDeze version: " + parts.version.toUtf8() + "\n");
        members.append(QStringLiteral("deze_icon_pack.txt"));
        if (parts.preset) {
            write(stage + QStringLiteral("/deze_preset.deze"),
                SealedSettings::seal(*parts.preset, packages.passphrase()).value());
            members.append(QStringLiteral("deze_preset.deze"));
        }
        if (parts.preview) {
            writeImage(stage + QStringLiteral("/opreview.png"), Qt::green);
            members.append(QStringLiteral("opreview.png"));
        }
        const QString package = folder + u'/' + name + QStringLiteral(".qpak");
        // The stage folder has to last until this call has packed the members. The expectation is
        // not fatal: if writing fails, the test is marked failed but still receives the path.
        EXPECT_TRUE(writePortablePackage(members, stage, package, packages.passphrase()));
        QDir(stage).removeRecursively();
        return package;
    }
    QString sealedPresetFile(const QString& path, const QVariantMap& preset)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        write(path, SealedSettings::seal(preset, packages.passphrase()).value());
        return path;
    }
    // Returns void because ASSERT_TRUE leaves the function with a plain return. The folder must
    // already exist, as QFile does not create it.
    static void write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // The preset stored in the presets folder under `name`.
    QVariantMap storedPreset(const QString& name)
    {
        const QString out = home.path() + QStringLiteral("/stored-") + QString::number(++staged_);
        const auto contents = extractPackage(presets() + u'/' + name + QStringLiteral(".qpak"), out);
        // A package that does not unpack, one without a preset and settings that do not open all
        // give an empty map. A test that expects a key to be absent should therefore also check
        // one that must be present.
        if (!contents || !contents->presetFile)
            return {};
        return SealedSettings::openSettings(
            readFile(out + u'/' + *contents->presetFile), packages.passphrase())
            .value_or(QVariantMap());
    }
    std::vector<QString> titles() const
    {
        std::vector<QString> all;
        for (const auto& shown : alerts.shown)
            all.push_back(shown.alert.messageText);
        return all;
    }
    static shell::AlertAnswer importAnswer(std::vector<bool> boxes)
    {
        // Presses the first button with the boxes in the dialog's order: Preset, Icon Pack and,
        // where offered, Include DEV Controls.
        return shell::AlertAnswer { shell::alertFirstButton, std::move(boxes), {} };
    }

    // A fixed seed makes the random sequence the same on each run.
    QRandomGenerator random { 7 };
    RecordingDetailsPresenter presenter;
    // Members are initialised in the order they are declared, so this one has to stay above
    // import, and import above commands, which is built from it.
    IconPackImport iconPackImport { { alerts, dialogs, iconPacks, presets() } };
    PackageImport import { { .alerts = alerts,
        .packages = packages,
        .settings = settings,
        .iconPackImport = iconPackImport,
        .detailsPresenter = presenter,
        .random = random,
        .renderPreview = {},
        .runningVersion = QStringLiteral("3.1") } };
    PackageImportCommands commands { { alerts, dialogs, import } };

private:
    int staged_ = 0;
};

} // namespace deze::packages::test
