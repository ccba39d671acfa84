#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace deze {
class AppModel;
}

namespace deze::settings {

struct SettingsTabState;

// Which list the application list sheet edits: the Specific Apps grouping list, changed at once,
// or the Attention Apps list, changed on the tab's working copies until "Done".
enum class ApplicationListMode { grouping, attention };

// "attention" in the tab's filter mode; anything else is the grouping list.
ApplicationListMode applicationListMode(const SettingsTabState& state);

// One entry of a picker over strings: what it shows and what it stores.
struct ListOption {
    QString title;
    QString value;
    friend bool operator==(const ListOption&, const ListOption&) = default;
};

// The rules of the application list editors (the sheet and the inline Specific Apps block): the
// policy, the listed names and the add row's choice. Main thread.
class ApplicationListEditing {
public:
    ApplicationListEditing(AppModel& model, SettingsTabState& state, ApplicationListMode mode);

    ApplicationListMode mode() const { return mode_; }
    // The tab's state, whose `selectedGroupingApp` is the add row's choice.
    SettingsTabState& state() const { return state_; }
    // "Attention Apps" or "Specific Apps".
    QString title() const;
    QString helpAnchor() const;
    static QList<ListOption> policyOptions(ApplicationListMode mode);

    // The draft policy in attention mode, the model's grouping policy otherwise.
    QString policy() const;
    // Attention "never" turns the attention list and the badges off and closes the sheet (the
    // working copies are dropped); true when the sheet is to close.
    bool setApplicationListPolicy(const QString& value);

    // The working list in attention mode, the model's grouping list otherwise.
    QStringList entries() const;
    // The running applications' names that are not listed (exact comparison), in order.
    QStringList applicationListRunningAppOptions() const;
    // Adds the add row's choice and clears it; an empty choice adds nothing.
    void addApplicationListEntry();
    void removeApplicationListEntry(const QString& name);
    // "Done": the attention working copies become the stored list; the sheet closes.
    void finishApplicationListSheet();

    // The inline block's "Application List…": the sheet in grouping mode, nothing preselected.
    static void openGroupingList(SettingsTabState& state);

private:
    AppModel& model_;
    SettingsTabState& state_;
    ApplicationListMode mode_;
};

} // namespace deze::settings
