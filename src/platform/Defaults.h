#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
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

// The stored domain was changed outside the program (a user's edit of the file, another tool).
struct DefaultsOutsideChange {
    QString path; // where the domain is stored
    // Keys the outside version changed, whose values the domain now holds.
    QStringList changedKeys;
    // Keys changed outside and in the program alike since the last save: the program's values stay
    // and reach the store at the next save.
    QStringList conflictingKeys;
    // The outside version kept whole for the user when keys conflicted; empty when none did, or
    // when it could not be kept.
    QString keptAsidePath;
};

// What a domain holds after its stored form changed outside: the outside version's changes laid
// over the program's own unsaved ones. `stored` is the form the program last read or wrote.
struct DefaultsMerge {
    QVariantMap values;
    QStringList changedKeys;
    QStringList conflictingKeys;
};
DefaultsMerge mergeOutsideChange(
    const QVariantMap& values, const QVariantMap& stored, const QVariantMap& outside);

// One domain of key/values. Writes land in memory at once and on disk at synchronize(). An outside
// change of the stored domain is read in as soon as it is heard, and at the latest before the
// next write, so a write never loses it.
class DefaultsDomain : public QObject {
    Q_OBJECT
public:
    ~DefaultsDomain() override = default;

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
    // Nothing had ever been stored for the domain when it was first read: no file on disk (an
    // unreadable one kept aside counts as stored). The program's first start, for its own domain.
    virtual bool startedEmpty() const { return false; }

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

signals:
    void changedOutside(const deze::platform::DefaultsOutsideChange& change);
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
