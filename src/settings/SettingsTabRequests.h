#pragma once

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace deze {
class AppModel;
}
namespace deze::platform {
class Scheduler;
}

namespace deze::settings {

struct SettingsTabState;

// How the Settings tab answers what the rest of the program asks of it through the model's
// counters: light the media area row, light a searched row, open the presets chooser, and open
// the app buttons sheet. Each request number is answered once; a light goes out 2 s later only
// while its request is still the latest. Writes the tab's state and says so; the view scrolls.
// Main thread.
class SettingsTabRequests final : public QObject {
    Q_OBJECT
public:
    static constexpr double highlightSeconds = 2.0;
    static constexpr double chooserDelaySeconds = 0.3;
    static constexpr double missingAppsDelaySeconds = 0.35;
    static inline const QString mediaAreaRow = QStringLiteral("mediaAreaSettingsRow");
    static inline const QString configureAppButtons = QStringLiteral("dezeConfigureAppButtons");

    struct Inputs {
        SettingsTabState& state;
        AppModel& model;
        platform::Scheduler& scheduler;
        // The chooser with its preset list flashing; empty while the chooser is not in this build.
        std::function<void()> showPresetsChooser;
    };
    explicit SettingsTabRequests(Inputs inputs);

    // The tab is shown: the media, context and chooser requests waiting are answered, and from
    // the first time on every new number is.
    void appeared();

    void answerMediaHighlight();
    void answerContextHighlight();
    void answerPresetChooser();
    void answerSearchNavigation();
    void openAppButtonsSheet();

    // "Are any apps missing on the taskbar?": the developer section and its expert group open at
    // once, the Alternate AX row is asked for a moment later.
    void askForMissingApps();
    // Asks for a row as any component does: a new context request for the target.
    void requestContextHighlight(const QString& targetID);

signals:
    // The tab's state changed: the view looks again.
    void changed();
    // Centre this row in the scroll area (the view animates it).
    void scrollRequested(const QString& targetID);

private:
    void scrollNextTurn(const QString& targetID);

    SettingsTabState& state_;
    AppModel& model_;
    platform::Scheduler& scheduler_;
    std::function<void()> showPresetsChooser_;
    bool following_ = false;
    // Timers that fire after the tab's view went do nothing.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace deze::settings
