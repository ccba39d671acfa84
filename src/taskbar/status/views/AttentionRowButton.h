#pragma once

#include "appearance/views/NotificationBadgePainter.h"
#include "model/TaskRecords.h"

#include <QAbstractButton>

namespace deze::taskbar {

// One application of the attention list: its icon, its name and a small badge, at least
// 210 × 28 points.
class AttentionRowButton final : public QAbstractButton {
    Q_OBJECT
public:
    AttentionRowButton(const AttentionAppItem& item, const QString& badgeStyle,
        const appearance::NotificationBadgeLook& look, const QColor& textColor, QWidget* parent = nullptr);

    const AttentionAppItem& item() const { return item_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    AttentionAppItem item_;
    QString style_;
    appearance::NotificationBadgeLook look_;
    QColor textColor_;
    bool hovered_ = false;
};

} // namespace deze::taskbar
