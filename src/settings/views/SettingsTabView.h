#pragma once

#include "settings/views/ApplicationCard.h"
#include "settings/views/SettingsHeader.h"
#include "settings/views/SettingsTabCards.h"

#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QShortcut;
class QVBoxLayout;
class QVariantAnimation;

namespace deze::platform {
class Clock;
class Scheduler;
}
namespace deze::shell {
class Requests;
}
namespace deze::tracking {
class Permissions;
}

namespace deze::settings {

class DeveloperHeaderRow;
class PermissionsRow;
class SettingsCard;
class SettingsSearchOpening;
class SettingsTabRequests;
struct SettingsTabState;

// What the sheets over the tab show, each made from the close action it is handed. An empty one
// is not in this build: its flag is cleared and nothing opens.
struct SettingsTabSheets {
    using Builder = std::function<QWidget*(std::function<void()> close, QWidget* parent)>;
    Builder specificApps;
    Builder appFolderBehavior;
    Builder magnification;
    Builder animation;
    Builder mediaArea;
    Builder quicklyLaunchMethods;
};

// The "Deze Settings" tab: the header, the permissions row and the scrolling cards, the sheets
// the cards open over it (window-modal; closing one clears its flag), and the answers to the
// program's highlight, chooser and app buttons requests. Every card starts closed. Return presses
// "Save" unless a control that takes Return has the focus. Main thread.
//
// A card's content that changes the tab's state (a sheet's flag, a card's flag) emits its card's
// `evaluate()`: the tab then looks again.
class SettingsTabView final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        SettingsHeader::Inputs header;
        tracking::Permissions& permissions;
        shell::Requests& requests;
        SettingsTabState& state;
        platform::Scheduler& scheduler;
        // The highlights' fade runs on it.
        const platform::Clock& clock;
        ApplicationCardServices application;
        SettingsCardContents cards;
        SettingsTabSheets sheets;
        // The Settings window follows the developer section's opening and closing.
        std::function<void(bool expanded)> resizeForDeveloperOptions;
        // The Application Presets window with its preset list flashing.
        std::function<void()> showPresetsChooser;
    };
    explicit SettingsTabView(Inputs inputs, QWidget* parent = nullptr);
    ~SettingsTabView() override;

    SettingsHeader& header() const { return *header_; }
    PermissionsRow& permissions() const { return *permissions_; }
    SettingsTabState& state() const { return state_; }
    SettingsTabRequests& tabRequests() const { return *tabRequests_; }
    SettingsSearchOpening& searchOpening() const { return *opening_; }
    QScrollArea& scrollArea() const { return *scroll_; }
    DeveloperHeaderRow& developerRow() const { return *developerRow_; }
    // The cards top to bottom, the developer row's divider and row left out.
    std::vector<SettingsCard*> cards() const;
    // The sheet open for a flag of the tab's state, if any.
    QWidget* openSheet(const bool& flag) const;
    // Where the last scroll went (the scroll bar's value), none before the first.
    std::optional<int> scrollDestination() const { return scrollDestination_; }

    // Reads the tab's state again: cards, developer section, lit rows, sheets.
    void refresh();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void returnPressed(QShortcut& shortcut, Qt::Key key);
    void buildCards(QVBoxLayout& column, QWidget& page);
    void follow(SettingsCard& card);
    void showDeveloperSection();
    void lightRows();
    void presentSheets();
    void presentSheet(bool& flag, const SettingsTabSheets::Builder& builder, int width);
    void scrollToRow(const QString& targetID);

    Inputs inputs_;
    SettingsTabState& state_;
    SettingsHeader* header_ = nullptr;
    PermissionsRow* permissions_ = nullptr;
    SettingsTabRequests* tabRequests_ = nullptr;
    SettingsSearchOpening* opening_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    std::vector<SettingsCard*> optionCards_;
    DeveloperHeaderRow* developerRow_ = nullptr;
    QPointer<SettingsCard> developerExpertCard_;
    QPointer<SettingsCard> maintenanceCard_;
    bool shownDeveloper_ = false;
    int seenNavigationRequestID_ = 0;
    bool refreshing_ = false;
    QHash<const bool*, QPointer<QWidget>> sheets_;
    QPointer<QVariantAnimation> scrollAnimation_;
    std::optional<int> scrollDestination_;
};

} // namespace deze::settings
