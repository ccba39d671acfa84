#pragma once

// The package editor's one document: an icon pack while the user builds or edits it. It never
// touches the live settings; only Apply Now and the export take its content further. Every
// published field has its own change signal. Panels, alerts, the crop window and the fitting
// question go through doors handed in, so every operation runs headless. Main thread only, the
// store search's network wait aside.

#include "packages/PackageArchive.h"
#include "packages/WorkingFolder.h"
#include "packages/editor/ApplicationFolderScan.h"

#include <QByteArray>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <expected>
#include <memory>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::appearance {
class CustomIcons;
}
namespace deze::platform {
enum class DesktopFeature;
class IconFiles;
class Paths;
class WebGet;
class WebRequest;
class Workspace;
struct WebAnswer;
} // namespace deze::platform
namespace deze::shell {
class Alerts;
class FileDialogs;
class Requests;
} // namespace deze::shell

namespace deze::packages {

class InstalledApplicationIndex;
class PresetSettings;

// One Mac App Store result; `bundleID` is its identity.
struct DezeEditorStoreCandidate {
    QString name;
    QString bundleID;
    QString publisher;
    friend bool operator==(const DezeEditorStoreCandidate&, const DezeEditorStoreCandidate&) = default;
};

// A theme slot of the list beside the applications: its title and its manifest key.
struct ThemeSlot {
    QString title;
    QString key;
};

// What the document asks of the program around it: the import, the image windows, its icon.
class PackageDocumentPeers {
public:
    virtual ~PackageDocumentPeers() = default;
    // The program's package import; returns once the import has ended.
    virtual void importPackage(const QString& package) = 0;
    // The crop window around an image: the cut image, none when cancelled.
    virtual std::optional<QImage> cropImage(const QImage& image) = 0;
    // The icon packs' background picture from a file, fitted as the user asks; none when
    // cancelled or unreadable.
    virtual std::optional<QImage> chooseBackgroundImage(const QString& path, bool startMenu) = 0;
    virtual QImage ownApplicationIcon() = 0;
};

class DezePackageDocument final : public QObject {
    Q_OBJECT
public:
    struct Services {
        AppModel& model;
        const platform::Paths& paths;
        platform::Workspace& workspace;
        platform::IconFiles& iconFiles;
        shell::Alerts& alerts;
        shell::FileDialogs& fileDialogs;
        shell::Requests& requests;
        appearance::CustomIcons& customIcons;
        PresetSettings& presetSettings;
        // The installed applications the chooser and the starter template add.
        InstalledApplicationIndex& applications;
        // None: no import after an export, and images are neither cropped nor fitted.
        std::shared_ptr<PackageDocumentPeers> peers;
        QString ownBundleIdentifier;
        // The running version: the version question and the pack text ("Unknown" when empty).
        QString version;
        // The store search's service: https, or http to the loopback address.
        QUrl storeSearchAddress;
        // What the store is asked through; none: the process's own (Qt's network module).
        platform::WebGet* web = nullptr;
        QString starterTemplateResource = QStringLiteral(":/deze/DezeStarterTemplate.json");
    };

    // What the desktop offers, for the texts that name its parts.
    bool desktopOffers(platform::DesktopFeature feature) const;

    static inline const QString ownApplicationKey = QStringLiteral("Deze Application");
    static inline const QString ownBundlePattern = QStringLiteral("com.dezesoftware.deze*");
    static inline const QString initialStatus
        = QStringLiteral("New package — no live Deze settings will be modified.");
    static inline const QString initialStoreStatus = QStringLiteral("Search the Mac App Store by application name.");
    static constexpr qint64 largestImageFileBytes = 16'777'216;

    static const QList<ThemeSlot>& themeSlots();
    static std::optional<QString> themeSlotKey(const QString& title);
    static bool isPictureSlot(const QString& key);
    // "#RRGGBB" exactly.
    static bool isValidColorHex(const QString& text);
    // The custom icon's file name for an entry key ("Visual Studio Code" → visual_studio_code.png).
    static QString customIconFileName(const QString& key);
    static QString themeImageFileName(const QString& slot);
    // The icon test of the export: an entry has an icon when its "iconName" is text.
    static bool hasIcon(const QJsonObject& entry);
    static std::optional<QByteArray> pngData(const QImage& image);

    explicit DezePackageDocument(Services services, QObject* parent = nullptr);
    ~DezePackageDocument() override;

    // --- published state ---
    const QString& name() const { return name_; }
    const QMap<QString, QJsonObject>& applications() const { return applications_; }
    const QMap<QString, QString>& themeIcons() const { return themeIcons_; }
    const std::optional<QString>& selectedName() const { return selectedName_; }
    const std::optional<QImage>& selectedIconPreview() const { return selectedIconPreview_; }
    const QString& jsonText() const { return jsonText_; }
    const QString& status() const { return status_; }
    const std::optional<QByteArray>& includedPreset() const { return includedPreset_; }
    int exportMode() const { return exportMode_; }
    bool exportDevControls() const { return exportDevControls_; }
    const QJsonObject& rawMetadata() const { return rawMetadata_; }
    const QList<DezeEditorStoreCandidate>& storeCandidates() const { return storeCandidates_; }
    const QString& storeSearchStatus() const { return storeSearchStatus_; }
    bool isSearchingStore() const { return isSearchingStore_; }

    const QMap<QString, QByteArray>& imageData() const { return imageData_; }
    std::optional<QString> workspace() const;
    bool isDisposed() const { return isDisposed_; }

    void setName(const QString& name);
    void setSelectedName(const std::optional<QString>& name);
    void setJsonText(const QString& text);
    void setStatus(const QString& status);
    void setExportMode(int mode);
    void setExportDevControls(bool on);

    // --- the document ---
    QJsonObject manifestDictionary() const;
    void refreshJSONText();
    QStringList sortedApplicationKeys() const;
    bool isOwnApplicationKey(const QString& key) const;
    QStringList ownApplicationKeys() const;
    void ensureOwnApplicationEntry();
    void addIdentity(const QString& name, const QString& bundleIdentifier);
    // Each in turn as addIdentity would add it, the last one added selected.
    struct ApplicationIdentity {
        QString name;
        QString bundleIdentifier;
    };
    void addIdentities(const QList<ApplicationIdentity>& identities);
    void setSelectedField(const QString& key, const QString& value);
    std::optional<QColor> color(const QString& key) const;
    std::optional<QString> selectedColorHex() const;
    QColor selectedColor() const;
    void setSelectedColor(const QColor& color);
    std::optional<QString> selectedThemeSlotKey() const;
    bool isImageSlotSelected() const;
    bool hasImage(const QString& key) const;
    std::optional<QImage> previewImage(const QString& key);
    std::optional<QImage> installedApplicationIcon(const QString& key);
    void refreshSelectedIconPreview();
    bool colorAppearanceFlag(const QString& key, bool defaultValue) const;
    void setColorAppearanceFlag(const QString& key, bool value);
    void reportError(const QString& message);
    void dispose();

    // --- starting points ---
    void startBlankPackage();
    // The template at once; the installed applications' identities join once they have been read.
    void loadStarterTemplate();
    void addApplicationIdentity(const QString& bundlePath);
    void addRunningApplicationIdentities();
    bool confirmDiscardChanges();
    void openPackage();

    // --- the Mac App Store ---
    void searchStore(const QString& text);
    void cancelStoreSearch();
    void addStoreCandidates(const QList<DezeEditorStoreCandidate>& candidates);

    // --- entries and images ---
    void addManualEntry();
    void addCandidates(const QList<DezeEditorCandidate>& candidates);
    void addSingleApplication();
    void addApplicationContaining(const QString& location);
    void removeSelectedApplication();
    QString selectedEntryText(const QString& key) const;
    void setBundleIdentifier(const QString& identifier, const QString& key);
    void chooseExistingPreset();
    void chooseCustomImage();
    void setCustomImageFile(const QString& location);
    void setThemeImageFile(const QString& location, const QString& slot);
    void setCustomImage(const QImage& image);
    void setThemeImage(const QImage& image, const QString& slot);
    void removeCustomImage();
    bool checkImageLocation(const QString& location);

    // --- export, JSON and Apply Now ---
    void exportToChosenFile();
    bool exportPackage(const QString& destination);
    void applyJSONText();
    void applyNow();
    void loadCurrentDezeIcons();

signals:
    void nameChanged();
    void applicationsChanged();
    void themeIconsChanged();
    void selectedNameChanged();
    void selectedIconPreviewChanged();
    void jsonTextChanged();
    void statusChanged();
    void includedPresetChanged();
    void exportModeChanged();
    void exportDevControlsChanged();
    void rawMetadataChanged();
    void storeCandidatesChanged();
    void storeSearchStatusChanged();
    void isSearchingStoreChanged();

private:
    void setApplications(QMap<QString, QJsonObject> applications);
    void setThemeIcons(QMap<QString, QString> themeIcons);
    void setRawMetadata(QJsonObject metadata);
    void setIncludedPreset(std::optional<QByteArray> preset);
    void setSelectedIconPreview(std::optional<QImage> image);
    void setStoreCandidates(QList<DezeEditorStoreCandidate> candidates);
    void setStoreSearchStatus(const QString& status);
    void setSearchingStore(bool on);
    void reportFailure(const PackageFailure& failure) { reportError(failure.message()); }
    void storeCustomIconPng(const QByteArray& png);
    void storeThemePng(const QString& slot, const QString& fileName, const QByteArray& png);
    void finishStoreSearch(const platform::WebAnswer& answer);
    std::expected<bool, PackageFailure> writeExportMembers(const QString& folder, const QString& packName,
        QStringList& members);
    QStringList protectedArtworkFolders() const;

    Services services_;

    QString name_ = QStringLiteral("New Icon Pack");
    QMap<QString, QJsonObject> applications_;
    QMap<QString, QString> themeIcons_;
    std::optional<QString> selectedName_;
    std::optional<QImage> selectedIconPreview_;
    QString jsonText_;
    QString status_ = initialStatus;
    std::optional<QByteArray> includedPreset_;
    int exportMode_ = 0;
    bool exportDevControls_ = false;
    QJsonObject rawMetadata_;
    QMap<QString, QByteArray> imageData_;
    std::optional<WorkingFolder> workspace_;
    bool isDisposed_ = false;
    // Counts the fresh starts (blank, template, opened package): an answer for an older one is
    // dropped.
    quint64 starts_ = 0;
    QList<DezeEditorStoreCandidate> storeCandidates_;
    QString storeSearchStatus_ = initialStoreStatus;
    bool isSearchingStore_ = false;
    // The search under way; dropping it abandons it.
    std::unique_ptr<platform::WebRequest> storeSearchTask_;
    QHash<QString, QImage> localPreviewIcons_;
    QSet<QString> unavailablePreviewBundleIDs_;
};

// Removes a file, or a folder with everything in it; any failure is ignored.
void removeItemIgnoringErrors(const QString& path);

} // namespace deze::packages
