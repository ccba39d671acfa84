#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

namespace deze::taskbar {

// The task entries' widgets of the rows, kept by entry id while the rows are built again: a
// new row takes the widget its entry had and hands it the entry's new state, so a plan that
// changes one entry builds at most that entry's widget.
class TaskEntryWidgets {
public:
    TaskEntryWidgets() = default;
    ~TaskEntryWidgets();

    // Before the rows are built again: every kept widget may be taken; it stays in its row
    // meanwhile, so a row built in place keeps its widgets without moving them.
    void park();
    // The widget the entry had, among the parked; nullptr when it had none.
    QWidget* take(const QString& id);
    // The widget the entry has in the rows just built.
    void keep(const QString& id, QWidget* widget);
    // Once the rows are built: the widgets no row took go.
    void sweep();
    // A widget no longer wanted: deleted, or only hidden while `holding` (a drag may be running
    // inside it).
    void discard(QWidget* widget);
    void setHolding(bool holding);

    QWidget* widget(const QString& id) const { return kept_.value(id); }
    qsizetype count() const;

private:
    QHash<QString, QPointer<QWidget>> kept_;
    QHash<QString, QPointer<QWidget>> parked_;
    QList<QPointer<QWidget>> held_;
    bool holding_ = false;
};

} // namespace deze::taskbar
