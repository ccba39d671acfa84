#pragma once

#include "startmenu/StartMenuBlink.h"

#include <QObject>
#include <QString>

namespace deze::startmenu {

// The state the Start Menu's columns share and keep between openings: the list shown, the search
// text, the blinking highlights and the pop-up flags, with the reactions to the notifications the
// Start Menu hears. Main thread only.
class StartMenuState : public QObject {
    Q_OBJECT
public:
    explicit StartMenuState(platform::Scheduler& scheduler, QObject* parent = nullptr);

    // "Favorites", "Recents", "Running" or "Search".
    const QString& selectedList() const { return selectedList_; }
    void setSelectedList(const QString& list);
    const QString& applicationSearch() const { return applicationSearch_; }
    // Typing switches to the Search list and blinks its tab; only white space does neither.
    void setApplicationSearch(const QString& text);
    bool searchedTabHighlighted() const { return searchedTabHighlighted_; }
    bool runningOptionsHighlighted() const { return runningOptionsHighlighted_; }
    bool applicationSearchFocused() const { return applicationSearchFocused_; }
    void setApplicationSearchFocused(bool focused);
    bool showingApplicationsList() const { return showingApplicationsList_; }
    void setShowingApplicationsList(bool showing);
    bool showingFolderApplicationsList() const { return showingFolderApplicationsList_; }
    void setShowingFolderApplicationsList(bool showing);
    bool showingCustomCommands() const { return showingCustomCommands_; }
    void setShowingCustomCommands(bool showing);

    // The taskbar asked its pop-ups to hide.
    void hideTaskbarPopups();
    // The pop-up dismissal counter moved.
    void popupDismissGenerationChanged();
    // Clears the search, selects the Running list and blinks its options control.
    void showRunningApplicationsOptions();
    // The Start Menu was shown.
    void startMenuDidOpen();
    // The Start Menu went away: nothing it started writes again.
    void stopStartMenuTasks();

signals:
    void changed();
    // The Running list should be read again now.
    void runningApplicationsRefreshRequested();

private:
    template<typename T> void update(T& field, T value);

    QString selectedList_ = QStringLiteral("Favorites");
    QString applicationSearch_;
    bool searchedTabHighlighted_ = false;
    bool runningOptionsHighlighted_ = false;
    bool applicationSearchFocused_ = false;
    bool showingApplicationsList_ = false;
    bool showingFolderApplicationsList_ = false;
    bool showingCustomCommands_ = false;
    StartMenuBlink searchedTabBlink_;
    StartMenuBlink runningOptionsBlink_;
};

} // namespace deze::startmenu
