#pragma once

#include "model/TaskRecords.h"

#include <QColor>
#include <QWidget>

namespace deze::taskbar {

// A plain face for one task entry until the task buttons take its place: the entry's title on
// a rounded plate of the width the row gives it.
class TaskPlaceholderFace final : public QWidget {
    Q_OBJECT
public:
    TaskPlaceholderFace(const TaskbarEntry& entry, QColor ink, bool showsTitle, QWidget* parent = nullptr);
    const QString& entryID() const { return id_; }
    // The face of `entry` as it now stands (a rebuilt row hands its face the entry anew).
    void setEntry(const TaskbarEntry& entry, QColor ink, bool showsTitle);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString id_;
    QString title_;
    QColor ink_;
    bool showsTitle_ = false;
    bool group_ = false;
};

} // namespace deze::taskbar
