/*
 * Declares the launcher entry that is shown and the records that are stored. The stored ones share
 * one pattern: toJson writes the fields, fromJson returns either a whole record or an issue, and a
 * defaulted comparison covers every field. QuicklyLaunchItem has no JSON form and compares by hand
 * because of its icon.
 */
#pragma once

#include "model/RecordJson.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace deze {

// One Quickly Launch entry; built on the spot, never stored.
struct QuicklyLaunchItem {
    // The order carries meaning: the name table behind rawValue is indexed by it, and isBuiltIn
    // relies on the built-in kinds coming first.
    enum class Kind {
        safari,
        chrome,
        finder,
        photos,
        textEdit,
        terminal,
        piVo,
        desktop,
        screenshot,
        custom,
        customNewWindow,
        web,
        folder,
    };

    QString id;
    QString name;
    QImage icon;
    Kind kind = Kind::custom;
    std::optional<QString> path;
    // Why nothing on this desktop runs it, as the list was built; empty when something does.
    QString unavailable;

    static QString rawValue(Kind kind);
    static std::optional<Kind> kindFromRawValue(QStringView raw);
    // True for the nine kinds from safari (0) to screenshot (8); custom (9) and those after it are
    // not built in. A new built-in kind therefore belongs before screenshot.
    static bool isBuiltIn(Kind kind) { return kind <= Kind::screenshot; }

    // Icons are compared by cacheKey, not by pixels: copies of one QImage are equal, while two
    // images loaded separately differ even if they look the same.
    friend bool operator==(const QuicklyLaunchItem& a, const QuicklyLaunchItem& b)
    {
        return a.id == b.id && a.name == b.name && a.icon.cacheKey() == b.icon.cacheKey() && a.kind == b.kind
            && a.path == b.path && a.unavailable == b.unavailable;
    }
};

struct QuicklyLaunchFolder {
    QString id;
    QString name;
    QStringList itemIDs;

    QJsonObject toJson() const;
    static RecordResult<QuicklyLaunchFolder> fromJson(const QJsonValue& value);
    friend bool operator==(const QuicklyLaunchFolder&, const QuicklyLaunchFolder&) = default;
};

struct CustomWebLauncher {
    QString id;
    QString name;
    QString url;
    QString glyph;

    QJsonObject toJson() const;
    static RecordResult<CustomWebLauncher> fromJson(const QJsonValue& value);
    friend bool operator==(const CustomWebLauncher&, const CustomWebLauncher&) = default;
};

struct CustomNewWindowLauncher {
    QString id;
    QString name;
    QString applicationPath;
    QString bundleIdentifier;
    QString method;
    QString appleScriptCommand;
    QStringList accessibilityMenuItemTitles;
    std::optional<QString> customApplicationCommand;

    QJsonObject toJson() const;
    static RecordResult<CustomNewWindowLauncher> fromJson(const QJsonValue& value);
    friend bool operator==(const CustomNewWindowLauncher&, const CustomNewWindowLauncher&) = default;
};

struct StartFavorite {
    QString id;
    QString name;
    QString kind;
    QString value;
    std::optional<QString> bundleIdentifier;
    std::optional<QString> parentID;
    // Unset is not the same as 0: without a value, toJson writes no "order" key.
    std::optional<qint64> order;

    QJsonObject toJson() const;
    static RecordResult<StartFavorite> fromJson(const QJsonValue& value);
    friend bool operator==(const StartFavorite&, const StartFavorite&) = default;

    // The ten application favorites a new user starts with.
    static QList<StartFavorite> defaultFavorites();
};

} // namespace deze
