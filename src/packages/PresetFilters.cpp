/*
 * Drops keys from a settings property list and writes the rest back. Both public functions supply
 * only a test on the key; filtered does the parsing, checking, removal and writing.
 */
#include "packages/PresetFilters.h"

#include "packages/PackageBlacklist.h"
#include "packages/PortableScreening.h"
#include "platform/PropertyList.h"

#include <functional>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

namespace {

std::expected<QByteArray, PackageFailure> filtered(
    const QByteArray& plist, const std::function<bool(const QString&)>& drops)
{
    const auto value = platform::PropertyList::parse(plist);
    if (!value)
        return std::unexpected(
            PackageFailure::system(u"The property list could not be read: "_s + value.error()));
    // The root must be a dictionary, since keys are what gets filtered, and too deep a nesting is
    // refused before the list is written again.
    if (value->typeId() != QMetaType::QVariantMap || nestsDeeperThan(*value))
        return std::unexpected(TransferError::InvalidPreferences);
    QVariantMap settings = value->toMap();
    // Only top-level keys are tested; a matching key inside a nested dictionary stays.
    settings.removeIf([&](const QVariantMap::iterator& it) { return drops(it.key()); });
    const auto xml = platform::PropertyList::serialize(settings);
    if (!xml)
        return std::unexpected(
            PackageFailure::system(u"The property list could not be written: "_s + xml.error()));
    return *xml;
}

} // namespace

std::expected<QByteArray, PackageFailure> removingDevControls(const QByteArray& plist)
{
    return filtered(plist, isDevControlKey);
}

std::expected<QByteArray, PackageFailure> screenedPresetData(
    const QByteArray& plist, bool includingDevControls)
{
    return filtered(plist, [&](const QString& key) {
        return isKeyExcludedFromPresets(key) || (!includingDevControls && isDevControlKey(key));
    });
}

} // namespace deze::packages
