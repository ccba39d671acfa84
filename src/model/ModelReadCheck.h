#pragma once

// A check the tests run: what a listener of AppModel::onChanges reads while its callback runs,
// and what a widget reads while it paints (or while it draws anew what it put off, in a
// ContextScope), must be among what the listeners of that widget (or of a widget it lies in) say
// they read. Off unless a handler is set; the model's getters then report each read here. Main
// thread.

#include "model/ModelReads.h"

#include <QString>

#include <functional>

class QObject;

namespace deze::readcheck {

class Scope;

// The reads allowed now; none while nothing is checked.
extern const Scope* current;

// Only while a check runs: out of line, and out of the way of the getters' usual path.
[[gnu::cold]] void noteRead(SettingId id);
[[gnu::cold]] void noteRead(StateId id);

// Starts the check with a handler of its reports, or ends it (none).
void setUndeclaredReadHandler(std::function<void(const QString& report)> handler);
bool isOn();

// The reads a listener at `where` listens to, kept with its context for the check.
void registerListener(const QObject* context, const ModelReads& reads, QString where);

// While it lives, reads are checked against `reads` (a listener's callback).
class ListenerScope {
public:
    ListenerScope(const ModelReads& reads, const QString& where);
    ~ListenerScope();
    ListenerScope(const ListenerScope&) = delete;
    ListenerScope& operator=(const ListenerScope&) = delete;

private:
    const Scope* previous_ = nullptr;
    bool on_ = false;
};

// While it lives, reads are checked against what the listeners of `context` and of the objects it
// lies in listen to: for work the context put off (its plan on the next turn).
class ContextScope {
public:
    explicit ContextScope(const QObject* context);
    ~ContextScope();
    ContextScope(const ContextScope&) = delete;
    ContextScope& operator=(const ContextScope&) = delete;

private:
    const Scope* previous_ = nullptr;
    bool on_ = false;
};

} // namespace deze::readcheck
