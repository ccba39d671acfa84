#pragma once

#include <QObject>
#include <QString>

class QWidget;

namespace deze {

class NotificationCenter;

// Makes a group tab open its window list the moment a drag of files or links from another
// program enters it, so the drag can go on to a row of the list; the drop itself is refused.
// Drags of the taskbar's own tabs pass it by.
class ExternalGroupHoverOpener final : public QObject {
    Q_OBJECT
public:
    ExternalGroupHoverOpener(NotificationCenter& notifications, QWidget& tab, QString groupID);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NotificationCenter& notifications_;
    QString groupID_;
};

} // namespace deze
