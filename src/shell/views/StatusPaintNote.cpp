#include "shell/views/StatusPaintNote.h"

#include <QDateTime>
#include <QEvent>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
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
        if (watched != &widget_) {
            // A scrolled page or a moved window carries the control along without painting it
            // again (its pixels are moved): its new place is noted all the same, while any of it
            // is in view; out of view it is forgotten until it is painted again.
            if (event->type() == QEvent::Move && widget_.isVisible()) {
                if (widget_.visibleRegion().isEmpty())
                    note_.forget();
                else
                    note_.painted(widget_);
            }
            return false;
        }
        if (event->type() == QEvent::Paint) {
            note_.painted(widget_);
            watchAncestors();
        } else if (event->type() == QEvent::Hide) {
            note_.forget();
        }
        return false;
    }

private:
    void watchAncestors()
    {
        for (QWidget* w = widget_.parentWidget(); w; w = w->isWindow() ? nullptr : w->parentWidget())
            if (!watched_.contains(w)) {
                w->installEventFilter(this);
                watched_.append(w);
            }
    }

    QWidget& widget_;
    StatusPaintNote note_;
    // Removed with the filter when the control goes; an ancestor outlives its child.
    QList<QPointer<QWidget>> watched_;
};
} // namespace

void notePaintsOf(QWidget& widget, const QLoggingCategory& category, QString name)
{
    if (category.isDebugEnabled())
        new PaintNoteFilter(widget, category, std::move(name));
}

} // namespace deze::shell
