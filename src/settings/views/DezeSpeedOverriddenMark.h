#pragma once

#include <QObject>
#include <QString>

class QGraphicsOpacityEffect;
class QWidget;

namespace deze {
class AppModel;
}

namespace deze::settings {

// Dims a control to 0.4 and tells why in its tooltip while the machine speed level overrides
// its setting (the item of the override catalogue); the control stays usable. Follows the
// level and the override switches. Owned by the control.
class DezeSpeedOverriddenMark final : public QObject {
    Q_OBJECT
public:
    DezeSpeedOverriddenMark(AppModel& model, QString item, QWidget& control);

    bool isDimmed() const { return dimmed_; }

private:
    void evaluate();

    AppModel& model_;
    QString item_;
    QWidget& control_;
    QString ownToolTip_;
    QGraphicsOpacityEffect* effect_;
    bool dimmed_ = false;
};

} // namespace deze::settings
