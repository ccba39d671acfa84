#include "shell/views/StatusPaintNote.h"

#include <QDateTime>
#include <QEvent>
#include <QLoggingCategory>
#include <QWidget>

namespace deze::shell {

using namespace Qt::StringLiterals;

void StatusPaintNote::painted(const QWidget& widget)
{
    painted(widget, widget.rect());
}

void StatusPaintNote::painted(const QWidget& widget, const QRect& area)
{
    if (!category_.isDebugEnabled())
        return;
    const QRect r(widget.mapToGlobal(area.topLeft()), area.size());
    if (r == last_)
        return;
    last_ = r;
    qCDebug(category_).noquote() << "painted" << QDateTime::currentMSecsSinceEpoch()
                                 << u"%1,%2,%3,%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height())
                                 << u"["_s + (name_.isEmpty() ? widget.objectName() : name_) + u"]"_s;
}

namespace {
class PaintNoteFilter final : public QObject {
public:
    PaintNoteFilter(QWidget& widget, const QLoggingCategory& category, QString name)
        : QObject(&widget), widget_(widget), note_(category, std::move(name))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &widget_)
            return false;
        if (event->type() == QEvent::Paint)
            note_.painted(widget_);
        else if (event->type() == QEvent::Hide)
            note_.forget();
        return false;
    }

private:
    QWidget& widget_;
    StatusPaintNote note_;
};
} // namespace

void notePaintsOf(QWidget& widget, const QLoggingCategory& category, QString name)
{
    if (category.isDebugEnabled())
        new PaintNoteFilter(widget, category, std::move(name));
}

} // namespace deze::shell
