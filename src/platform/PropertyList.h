#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <expected>

namespace deze::platform {

// Property-list coding (XML and binary) for values of the kinds isPropertyListValue() accepts.
namespace PropertyList {

enum class Format { Xml, Binary };

// Reads either format. Fails with a short reason on anything that is not a property list.
std::expected<QVariant, QString> parse(const QByteArray& bytes);

// Fails when the value holds anything but property-list kinds.
std::expected<QByteArray, QString> serialize(const QVariant& value, Format format = Format::Xml);

} // namespace PropertyList

} // namespace deze::platform
