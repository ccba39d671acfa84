#pragma once

#include "settings/presets/SettingsPresetPreviewCache.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;

namespace deze {
class AppModel;
}
namespace deze::platform {
class Scheduler;
}
namespace deze::shell {
class Requests;
class SettingsSearchRow;
} // namespace deze::shell

namespace deze::settings {

// What the tiles of the presets block reach; the composition implements it over their owners.
class PresetTiles {
public:
    virtual ~PresetTiles() = default;
    // The preset chosen at installation, when one is recorded.
    virtual std::optional<QString> installedProfile() const = 0;
    // Draws a look's thumbnail; a null image leaves the Preview tile out.
    virtual SettingsPresetPreviewCache::Renderer previewRenderer() const = 0;
    // The background image of the taskbar's current look; a null image: none.
    virtual QImage currentLookBackground() const = 0;
    // The Start button's image as the taskbar shows it.
    virtual QImage startButtonImage() const = 0;
    // The Application Presets window; true: its preset list flashes.
    virtual void showPresetsChooser(bool flashPresetList) = 0;
    virtual void showPresetQuickPick() = 0;
    virtual void openIconsPage() = 0;
    // The system colour panel from `initialName`; each pick goes to `apply`.
    virtual void pickColor(
        const QString& initialName, std::function<void(const std::optional<QString>&)> apply)
        = 0;
    // "Export Taskbar Preset" offering the name, saved where the user chooses.
    virtual void exportTaskbarPreset(const QString& offeredName) = 0;
    // Lays the package import button over the Install Packs square; false: packages are not in
    // this build, and the square shows disabled.
    virtual bool attachImportButton(QWidget& square) = 0;
    // Whether the ".QPAK Packager" tab is in this build.
    virtual bool packageEditorAvailable() const = 0;
};

// The foot of the Application card: "Taskbar Presets" with the name in use, and the row of
// tiles (the current look, Apps & Icons, System Color, Deze Icon, Save This Package, Install
// Packs, .QPAK Packager). A tile whose owner is not in this build shows disabled. The chooser,
// quick pick, colour panel and export run a turn after the click. Main thread.
class PresetsBlock final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        AppModel& model;
        platform::Scheduler& scheduler;
        shell::Requests& requests;
        PresetTiles& tiles;
    };
    explicit PresetsBlock(Inputs inputs, QWidget* parent = nullptr);

    QString lastUsedText() const;
    shell::SettingsSearchRow& tileRow() const { return *tileRow_; }
    // Draws the thumbnail again; the Preview tile shows only while there is one.
    void refreshPreview();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* tile(const QString& objectName, const QString& title, QWidget* control, const QString& caption);
    QWidget* imageButton(const QString& objectName, const QString& image, std::function<void()> action,
        bool deferred, int clipRadius = 0);
    void later(std::function<void()> action);
    void showLastUsed();
    void showStartButtonImage(QPushButton& button);

    Inputs inputs_;
    // The current look's thumbnail, drawn again only when the look changes; gone with the window.
    SettingsPresetPreviewCache preview_;
    shell::SettingsSearchRow* tileRow_ = nullptr;
    QLabel* lastUsed_ = nullptr;
    QWidget* previewTile_ = nullptr;
    QPushButton* previewButton_ = nullptr;
    QWidget* swatch_ = nullptr;
    QPushButton* iconButton_ = nullptr;
};

} // namespace deze::settings
