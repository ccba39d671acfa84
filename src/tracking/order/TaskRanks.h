#pragma once

#include "model/StateTypes.h"

#include <QHash>

#include <optional>

namespace deze::tracking {

inline const QString& rankedID(const QString& id)
{
    return id;
}
inline const QString& rankedID(const RunningAppItem& task)
{
    return task.id;
}

// Each id's first place in a list (of ids or of tasks), kept as the list changes: ids that go and
// ids added at either end cost what they change plus one walk of the list comparing strings it
// shares with the last one; anything else (a move, a duplicate) builds the table again. A rank
// keeps the list's order but is no index: it survives the removal of what came before it.
template<class List> class TaskRanks {
public:
    void follow(const List& list)
    {
        if (built_ && list_.isSharedWith(list) && list_.size() == list.size())
            return;
        if (!built_ || duplicates_ || !patch(list))
            rebuild(list);
        list_ = list;
        built_ = true;
    }
    std::optional<qint64> rank(const QString& id) const
    {
        const auto it = ranks_.constFind(id);
        if (it == ranks_.cend())
            return std::nullopt;
        return *it;
    }
    bool contains(const QString& id) const { return ranks_.contains(id); }

private:
    // Heads longer than this are rare (a reorder): building again is as cheap.
    static constexpr qsizetype longestHead = 64;

    void rebuild(const List& list)
    {
        ranks_.clear();
        ranks_.reserve(list.size());
        duplicates_ = false;
        for (qsizetype i = 0; i < list.size(); ++i) {
            const QString& id = rankedID(list.at(i));
            if (ranks_.contains(id))
                duplicates_ = true;
            else
                ranks_.insert(id, i);
        }
        first_ = 0;
        next_ = list.size();
    }

    // False when the change is not ids going and ids added at the ends; the table is then
    // half changed and built again.
    bool patch(const List& list)
    {
        QStringList head;
        bool matched = false;
        qsizetype i = 0;
        qsizetype j = 0;
        while (i < list_.size() && j < list.size()) {
            const QString& was = rankedID(list_.at(i));
            const QString& now = rankedID(list.at(j));
            if (was == now) {
                matched = true;
                ++i;
                ++j;
            } else if (!ranks_.contains(now)) {
                if (matched || head.size() >= longestHead || head.contains(now))
                    return false;
                head.append(now);
                ++j;
            } else {
                ranks_.remove(was);
                ++i;
            }
        }
        for (; i < list_.size(); ++i)
            ranks_.remove(rankedID(list_.at(i)));
        first_ -= head.size();
        for (qsizetype k = 0; k < head.size(); ++k)
            ranks_.insert(head.at(k), first_ + k);
        for (; j < list.size(); ++j) {
            const QString& now = rankedID(list.at(j));
            if (ranks_.contains(now))
                return false;
            ranks_.insert(now, next_++);
        }
        return true;
    }

    QHash<QString, qint64> ranks_;
    // The list the ranks are of, shared with its owner.
    List list_;
    qint64 first_ = 0;
    qint64 next_ = 0;
    bool duplicates_ = false;
    bool built_ = false;
};

} // namespace deze::tracking
