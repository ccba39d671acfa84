/*
 * Holds named domains of settings in memory, with a second map that stands for what was saved.
 * Changes go to the live values and set a dirty mark; synchronize() copies them to the stored map
 * and counts the write.
 */
#include "platform/sim/MemoryDefaults.h"

namespace deze::sim {

using platform::DefaultsError;

std::optional<QVariant> MemoryDefaults::Domain::value(const QString& key) const
{
    auto it = values_.constFind(key);
    if (it == values_.constEnd())
        return std::nullopt;
    return *it;
}

std::expected<void, DefaultsError> MemoryDefaults::Domain::setValue(const QString& key, const QVariant& value)
{
    QVariant normalized = platform::normalizedPropertyListValue(value);
    // A refused value leaves the old one and the dirty mark untouched.
    if (!normalized.isValid())
        return std::unexpected(DefaultsError::NotAPropertyListValue);
    values_.insert(key, normalized);
    dirty_ = true;
    return {};
}

void MemoryDefaults::Domain::remove(const QString& key)
{
    if (values_.remove(key) > 0)
        dirty_ = true;
}

std::expected<void, DefaultsError> MemoryDefaults::Domain::replaceDictionary(const QVariantMap& values)
{
    QVariant normalized = platform::normalizedPropertyListValue(values);
    if (!normalized.isValid())
        return std::unexpected(DefaultsError::NotAPropertyListValue);
    values_ = normalized.toMap();
    dirty_ = true;
    return {};
}

std::expected<void, DefaultsError> MemoryDefaults::Domain::synchronize()
{
    // With nothing changed this succeeds without counting, even while writes are set to fail. A
    // failed write stays dirty, so a later call tries again.
    if (!dirty_)
        return {};
    if (failWrites_)
        return std::unexpected(DefaultsError::WriteFailed);
    stored_ = values_;
    dirty_ = false;
    ++synchronizeCount_;
    return {};
}

std::expected<void, DefaultsError> MemoryDefaults::Domain::removePersistentDomain()
{
    values_.clear();
    stored_.clear();
    dirty_ = false;
    return {};
}

MemoryDefaults::Domain& MemoryDefaults::domain(const QString& name)
{
    auto& slot = domains_[name];
    // Created on first use and held by pointer, so returned references stay valid as more domains
    // are added.
    if (!slot)
        slot = std::make_unique<Domain>(name);
    return *slot;
}

} // namespace deze::sim
