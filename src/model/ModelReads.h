#pragma once

// Which settings and state members a reader reads, and which of them one turn of the event loop
// changed: a view that redraws after a change says what it reads and hears only of those.

#include "model/Settings.h"
#include "model/State.h"

#include <bitset>

namespace deze {

class ModelChanges;

// What a reader reads of the model. Also what is announced without an id (icons, custom
// groups, saved commands …) unless it says it reads none of that.
//
//   ModelReads { setting::barOpacity, state::runningApps }
//   reads | otherReads
class ModelReads {
public:
    ModelReads() = default;
    template<typename... Keys>
    requires(sizeof...(Keys) > 0)
        ModelReads(Keys... keys) // NOLINT: implicit, so a list of keys reads as what it is
    {
        (add(keys), ...);
    }

    template<SettingId I> ModelReads& add(SettingKey<I>)
    {
        settings_.set(std::size_t(I));
        return *this;
    }
    template<StateId I> ModelReads& add(StateKey<I>)
    {
        states_.set(std::size_t(I));
        return *this;
    }
    ModelReads& add(const ModelReads& other)
    {
        settings_ |= other.settings_;
        states_ |= other.states_;
        unnamed_ = unnamed_ || other.unnamed_;
        return *this;
    }
    ModelReads& add(SettingId id)
    {
        settings_.set(std::size_t(id));
        return *this;
    }
    // Every setting: for a reader of the whole look (a preview of the current settings).
    static ModelReads allSettings()
    {
        ModelReads reads;
        reads.settings_.set();
        return reads;
    }
    // Every published state member, for a reader that follows them all.
    ModelReads& addAllStates()
    {
        states_.set();
        return *this;
    }

    // Nothing of what is announced without an id.
    ModelReads& withoutUnnamed()
    {
        unnamed_ = false;
        return *this;
    }

    bool reads(SettingId id) const { return settings_.test(std::size_t(id)); }
    bool reads(StateId id) const { return states_.test(std::size_t(id)); }
    bool readsUnnamed() const { return unnamed_; }

    friend ModelReads operator|(ModelReads a, const ModelReads& b) { return a.add(b); }

private:
    friend class ModelChanges;
    std::bitset<settingCount> settings_;
    std::bitset<stateCount> states_;
    bool unnamed_ = true;
};

// What one turn changed: the settings and the published state members set to another value,
// and whether something was announced without an id.
class ModelChanges {
public:
    void add(SettingId id) { settings_.set(std::size_t(id)); }
    void add(StateId id) { states_.set(std::size_t(id)); }
    void addUnnamed() { unnamed_ = true; }

    bool contains(SettingId id) const { return settings_.test(std::size_t(id)); }
    bool contains(StateId id) const { return states_.test(std::size_t(id)); }
    bool hasUnnamed() const { return unnamed_; }
    bool isEmpty() const { return settings_.none() && states_.none() && !unnamed_; }

    // Whether a reader of `reads` has something to read again.
    bool touches(const ModelReads& reads) const
    {
        return (unnamed_ && reads.unnamed_) || (settings_ & reads.settings_).any()
            || (states_ & reads.states_).any();
    }
    // The same, leaving out what `ignored` names (what a reader follows by other means).
    bool touchesBeyond(const ModelReads& reads, const ModelReads& ignored) const
    {
        return (unnamed_ && reads.unnamed_ && !ignored.unnamed_)
            || (settings_ & reads.settings_ & ~ignored.settings_).any()
            || (states_ & reads.states_ & ~ignored.states_).any();
    }

private:
    std::bitset<settingCount> settings_;
    std::bitset<stateCount> states_;
    bool unnamed_ = false;
};

} // namespace deze
