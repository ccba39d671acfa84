#pragma once

#include <QImage>
#include <QMap>
#include <QString>

#include <optional>

namespace deze::tracking {

// Name, bundle identifier and icon of a running application, kept per process.
struct AppMetadata {
    QString name;
    std::optional<QString> bundleIdentifier;
    QImage icon;
};

using AppMetadataMap = QMap<qint32, AppMetadata>;

} // namespace deze::tracking
