/*
 * Checks that code running for a listener reads only what was declared. A scope holding the
 * allowed reads is made current around a callback, a put-off piece of work or a paint; noteRead
 * compares each read with it and passes a mismatch to the handler. Scopes nest: each one saves the
 * previous pointer and restores it on leaving, so they must end in the reverse order of their
 * start. Listeners, the handler and the texts already reported live in one shared Check.
 */
#include "model/ModelReadCheck.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHash>
#include <QObject>
#include <QSet>

#include <array>
#include <utility>

namespace deze::readcheck {

// What may be read now, and who says so.
class Scope {
public:
    ModelReads reads;
    QString where;
    // No listener answers for what runs now: nothing is checked.
    bool unchecked = false;
};

// Null while no scope is active; noteRead then does nothing.
const Scope* current = nullptr;

namespace {

// Only published members announce their changes: only they can be listened to.
constexpr std::array<bool, stateCount> published { {
#define DEZE_STATE(type, name, initial, visibility) StateVisibility::visibility == StateVisibility::Published,
#include "model/StateList.inc"
#undef DEZE_STATE
} };

struct Listener {
    ModelReads reads = ModelReads().withoutUnnamed();
    QStringList wheres;
};

// Runs the paints of a listener's widgets, and of the widgets inside them, within their
// listeners' reads.
class EventScopes final : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The objects whose paint is being sent again, so the filter lets that second pass through
    // instead of looping.
    QSet<QObject*> delivering_;
};

struct Check {
    std::function<void(const QString&)> handler;
    QHash<const QObject*, Listener> listeners;
    QSet<QString> reported;
    EventScopes* events = nullptr;
};

// Built on first use, so it does not depend on the order in which static objects are initialised.
Check& check()
{
    static Check instance;
    return instance;
}

// The listeners of `object` and of the objects it lies in.
Scope scopeOf(const QObject* object)
{
    Scope scope;
    scope.reads.withoutUnnamed();
    bool found = false;
    // Reads add up along the whole parent chain, while `where` names only the nearest object with
    // listeners. A child without listeners thus inherits the reads of its parent.
    for (const QObject* o = object; o; o = o->parent()) {
        const auto it = check().listeners.constFind(o);
        if (it == check().listeners.constEnd())
            continue;
        scope.reads.add(it->reads);
        if (!found)
            scope.where = it->wheres.join(QStringLiteral(", "));
        found = true;
    }
    scope.unchecked = !found;
    return scope;
}

bool EventScopes::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::Paint || delivering_.contains(watched))
        return false;
    const Scope scope = scopeOf(watched);
    // With another scope current, even an unchecked widget needs its own scope, or its reads would
    // be charged to the outer one.
    if (scope.unchecked && !current)
        return false;
    // Delivered here, within the scope; the first delivery is then skipped.
    delivering_.insert(watched);
    const Scope* previous = std::exchange(current, &scope);
    QCoreApplication::sendEvent(watched, event);
    current = previous;
    delivering_.remove(watched);
    return true;
}

void report(const QString& what)
{
    if (!current || current->unchecked)
        return;
    const QString text
        = current->where + QStringLiteral(": reads ") + what + QStringLiteral(" without listening to it");
    // The text itself is the key, so the same read at the same place is reported once until the
    // handler is set again.
    if (check().reported.contains(text) || !check().handler)
        return;
    // Recorded before the handler runs, so a repeat of the same read inside the handler is not
    // reported again.
    check().reported.insert(text);
    check().handler(text);
}

} // namespace

void noteRead(SettingId id)
{
    if (current && !current->reads.reads(id))
        report(QStringLiteral("setting ") + settingInfo(id).property);
}

void noteRead(StateId id)
{
    // Unpublished state is skipped because it has no change to listen to. The table is indexed by
    // StateId and so relies on the order of the state list.
    if (current && published[std::size_t(id)] && !current->reads.reads(id))
        report(QStringLiteral("state ") + stateNames[std::size_t(id)]);
}

void setUndeclaredReadHandler(std::function<void(const QString& report)> handler)
{
    Check& c = check();
    c.handler = std::move(handler);
    c.reported.clear();
    // The filter needs an application object. Without one the handler is still kept, and a later
    // call with a handler installs the filter.
    if (c.handler && !c.events && QCoreApplication::instance()) {
        c.events = new EventScopes;
        QCoreApplication::instance()->installEventFilter(c.events);
    } else if (!c.handler && c.events) {
        // Deleting the filter also removes it from the application, as QObject does for its event
        // filters.
        delete std::exchange(c.events, nullptr);
        c.listeners.clear();
    }
}

bool isOn()
{
    return bool(check().handler);
}

void registerListener(const QObject* context, const ModelReads& reads, QString where)
{
    if (!isOn() || !context)
        return;
    Check& c = check();
    // Asked before operator[] inserts the entry, so that destroyed is connected only for a new
    // one.
    const bool first = !c.listeners.contains(context);
    Listener& listener = c.listeners[context];
    listener.reads.add(reads);
    if (!where.isEmpty() && !listener.wheres.contains(where))
        listener.wheres.append(std::move(where));
    // Without this, a new object at the same address would inherit the reads of the dead one. The
    // pointer serves only as a key here.
    if (first)
        QObject::connect(context, &QObject::destroyed, [context] { check().listeners.remove(context); });
}

ListenerScope::ListenerScope(const ModelReads& reads, const QString& where)
{
    if (!isOn())
        return;
    // Remembered so that the destructor undoes exactly what was done here, even if the handler
    // changes in between.
    on_ = true;
    auto* scope = new Scope { reads, where, false };
    previous_ = std::exchange(current, scope);
}

ListenerScope::~ListenerScope()
{
    if (on_)
        delete std::exchange(current, previous_);
}

// Resolves the context's listeners once, at construction; those registered later do not widen this
// scope.
ContextScope::ContextScope(const QObject* context)
{
    if (!isOn())
        return;
    on_ = true;
    previous_ = std::exchange(current, new Scope(scopeOf(context)));
}

ContextScope::~ContextScope()
{
    if (on_)
        delete std::exchange(current, previous_);
}

} // namespace deze::readcheck
