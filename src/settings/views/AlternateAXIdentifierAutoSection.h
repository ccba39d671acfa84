#pragma once

#include "settings/AlternateAXCandidates.h"

#include <QWidget>

class QCheckBox;
class QHBoxLayout;
class QPushButton;
class QVBoxLayout;

namespace deze::settings {

// The class switches of the alternate AX identifiers, the scan of the running applications for
// candidates, adding them, and the Missing App Report.
class AlternateAXIdentifierAutoSection final : public QWidget {
    Q_OBJECT
public:
    AlternateAXIdentifierAutoSection(AppModel& model, tracking::Tracking& tracking,
        platform::Scripting& scripting, std::optional<QList<AlternateAXCandidates::Candidate>> initial,
        QWidget* parent = nullptr);

    const AlternateAXCandidates& state() const { return state_; }

private:
    void showSwitches();
    void showCandidates();

    AppModel& model_;
    AlternateAXCandidates state_;
    QCheckBox* embedded_;
    QCheckBox* otherFrameworks_;
    QCheckBox* allApps_;
    QHBoxLayout* buttons_;
    QPushButton* addAll_;
    QWidget* results_ = nullptr;
    QVBoxLayout* column_;
};

} // namespace deze::settings
