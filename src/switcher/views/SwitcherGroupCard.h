#pragma once

#include "model/TaskRecords.h"
#include "switcher/views/SwitcherBadge.h"

#include <QColor>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace deze::switcher {

class SwitcherViewActions;

// An application group in the switcher's list: a header with the icon, the name, the window
// count and a chevron, and, while expanded, the group's window rows under a divider.
class SwitcherGroupCard final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        bool selected = false;
        bool expanded = false;
        std::optional<SwitcherBadge> badge;
        std::optional<QColor> strip;

        bool operator==(const Look&) const = default;
    };

    SwitcherGroupCard(
        RunningAppGroup group, Look look, SwitcherViewActions& actions, QWidget* parent = nullptr);

    // The rows go in only while the card is expanded.
    void addWindowRow(QWidget* row);
    const RunningAppGroup& group() const { return group_; }
    const Look& look() const { return look_; }
    // The same card showing the group anew; whether it is expanded stays as built.
    void setLook(RunningAppGroup group, Look look);
    QWidget* header() const { return header_; }
    QWidget* chevron() const { return chevron_; }
    // "1 window", "2 windows", "0 windows".
    static QString windowCountText(qsizetype count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    RunningAppGroup group_;
    Look look_;
    QWidget* header_ = nullptr;
    QWidget* chevron_ = nullptr;
    QVBoxLayout* rows_ = nullptr;
};

} // namespace deze::switcher
