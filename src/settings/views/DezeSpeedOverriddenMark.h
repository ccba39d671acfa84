#pragma once

#include <QObject>
#include <QString>
#include <QStringView>

class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// Marks a control whose setting the machine speed level may override: while the level is below
// High and the item's override is on at that level, the control is drawn at opacity 0.4 and its
// help says why. It stays usable. Follows the level and the override switches; lives as long as
// the control.
class DezeSpeedOverriddenMark final : public QObject {
    Q_OBJECT
public:
    DezeSpeedOverriddenMark(QWidget& control, AppModel& model, QStringView item);

    bool isShowingOverride() const { return overridden_; }
    // The help of a control overridden at `level`.
    static QString help(int level);

private:
    void show();

    QWidget& control_;
    AppModel& model_;
    QString item_;
    QString ownHelp_;
    bool overridden_ = false;
    int shownLevel_ = -1;
};

} // namespace deze::settings
