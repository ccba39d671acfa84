#pragma once

// What the Application Presets window holds while it is open: the choice in its two lists, the
// pane that shows what "Continue →" would do, and the answer to each code its controls end a run
// with. Only one list holds a real choice at a time. Main thread.

#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze::settings {

class ApplicationPresetsChooser;

inline const QString chooserSelectItem = QStringLiteral("Select");

// The codes the window's controls end a run with.
namespace chooserCode {
inline constexpr int continueChooser = 1000;
inline constexpr int cancelChooser = 0;
inline constexpr int importPreset = 2101;
inline constexpr int exportPreset = 2102;
inline constexpr int saveNewPreset = 2103;
inline constexpr int removeCustomPreset = 2104;
} // namespace chooserCode

struct PresetChooserPane {
    enum class Kind { currentSettings, builtInPreset, savedPackage };
    Kind kind = Kind::currentSettings;
    QString caption;
    bool savePresetEnabled = true;
    QString description;
    QStringList lines;
    std::optional<QString> presetName;
    QImage background; // null: none
};

enum class ChooserList { presets, packages };

class PresetChooserModel {
public:
    // The window that shows the model.
    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void chooserChanged() = 0;
        virtual void flash(ChooserList list) = 0;
    };

    explicit PresetChooserModel(ApplicationPresetsChooser& chooser);

    void setListener(Listener* listener) { listener_ = listener; }
    ApplicationPresetsChooser& chooser() const { return chooser_; }

    // "Select", then each group of built-in presets after a separator (an empty title).
    static QStringList presetItems();
    const QStringList& packageItems() const { return packageItems_; }
    const QString& presetSelection() const { return presetSelection_; }
    const QString& packageSelection() const { return packageSelection_; }
    const PresetChooserPane& pane() const { return pane_; }
    int flashes(ChooserList list) const
    {
        return list == ChooserList::presets ? presetFlashes_ : packageFlashes_;
    }

    // What the user picked in either list.
    void presetSelectionChanged(const std::optional<QString>& name);
    void packageSelectionChanged(const std::optional<QString>& title);

    // Whether the window is shown again after a run that ended with `code`.
    bool respond(int code);

    // The built-in proposal for a name, or the current settings for none or "Select".
    void showPresetProposal(const std::optional<QString>& name);
    void reloadSavedPresetPackages(const std::optional<QString>& select);

private:
    static bool isChoice(const QString& title) { return !title.isEmpty() && title != chooserSelectItem; }
    void showCurrentSettings();
    void showPackageProposal(const QString& name);
    void flash(ChooserList list);
    void changed();

    ApplicationPresetsChooser& chooser_;
    Listener* listener_ = nullptr;
    QStringList packageItems_;
    QString presetSelection_ = chooserSelectItem;
    QString packageSelection_ = chooserSelectItem;
    PresetChooserPane pane_;
    int presetFlashes_ = 0;
    int packageFlashes_ = 0;
};

} // namespace deze::settings
