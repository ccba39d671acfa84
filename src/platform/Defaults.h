#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

#include <expected>
#include <optional>
#include <vector>

namespace deze::platform {

// A defaults value is a QVariant holding one of the property-list types: bool, qlonglong,
// double, QString, QByteArray (data), QDateTime (date), QVariantList or QVariantMap of those.
bool isPropertyListValue(const QVariant& value);

// Brings near-types to their property-list form (int → qlonglong, QStringList → list, …).
// Returns an invalid QVariant for anything that has no property-list form.
QVariant normalizedPropertyListValue(const QVariant& value);

enum class DefaultsError {
    NotAPropertyListValue,
    WriteFailed,
    // The file on disk could not be read nor kept aside; writing would destroy it.
    FileProtected,
};

QString message(DefaultsError error);

// Something that went wrong while a domain was loaded, for the user to hear about.
struct DefaultsLoadIssue {
    QString domain;
    QString path;
    QString keptAsidePath; // empty when the file could not be moved
    QString reason;
};

// One domain of key/values. Writes land in memory at once and on disk at synchronize().
class DefaultsDomain {
public:
    virtual ~DefaultsDomain() = default;

    virtual QString name() const = 0;
    virtual std::optional<QVariant> value(const QString& key) const = 0;
    virtual std::expected<void, DefaultsError> setValue(const QString& key, const QVariant& value) = 0;
    virtual void remove(const QString& key) = 0;
    virtual QVariantMap dictionary() const = 0;
    // Replaces every key at once (presets, restore).
    virtual std::expected<void, DefaultsError> replaceDictionary(const QVariantMap& values) = 0;
    // Writes the domain whole, or not at all; a no-op when nothing changed.
    virtual std::expected<void, DefaultsError> synchronize() = 0;
    // Forgets every key and deletes the stored domain.
    virtual std::expected<void, DefaultsError> removePersistentDomain() = 0;

    bool contains(const QString& key) const { return value(key).has_value(); }

    // Typed reads: absent, or not of the type, gives nothing.
    std::optional<bool> boolValue(const QString& key) const;
    std::optional<qint64> intValue(const QString& key) const; // integers; doubles with no fraction
    std::optional<double> doubleValue(const QString& key) const; // doubles and integers
    std::optional<QString> stringValue(const QString& key) const;
    std::optional<QByteArray> dataValue(const QString& key) const;
    std::optional<QDateTime> dateValue(const QString& key) const;
    std::optional<QVariantList> arrayValue(const QString& key) const;
    std::optional<QVariantMap> dictionaryValue(const QString& key) const;
    std::optional<QStringList> stringArrayValue(const QString& key) const; // every element a string
};

// The user defaults: the program's own domain and any other it reads.
class Defaults {
public:
    virtual ~Defaults() = default;

    virtual DefaultsDomain& domain(const QString& name) = 0;
    // Problems met while loading domains since the last call.
    virtual std::vector<DefaultsLoadIssue> takeLoadIssues() = 0;
};

} // namespace deze::platform
