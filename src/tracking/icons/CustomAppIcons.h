#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace deze::tracking {

// The user's and the icon pack's application icons, as the manifest in the program's support
// folder lists them. Only plain file names inside the manifest's own folder are ever opened.
class CustomAppIcons {
public:
    explicit CustomAppIcons(QString supportFolder);

    std::optional<QImage> customAppIconImage(
        const QString& appName, const std::optional<QString>& bundleIdentifier);
    // Forgets what was read; the next lookup reads the manifest again (after it was written).
    void reload();

    // A name usable as one path component: not empty, no separator, no "..".
    static bool isSinglePathComponent(const QString& name);

private:
    struct Record {
        QString appName;
        QString iconName;
    };
    void load();
    std::optional<QImage> imageOf(const Record& record);

    QString supportFolder_;
    bool loaded_ = false;
    QString folder_; // empty when the manifest is missing or names an unusable folder
    QHash<QString, Record> byLowerKey_;
    QList<QPair<QString, Record>> wildcards_; // lower-cased prefix, record
    QHash<QString, Record> byName_;
    QHash<QString, Record> byLowerName_;
    QHash<QString, QImage> images_;
};

} // namespace deze::tracking
