#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <type_traits>

namespace deze {

// The program's own notifications between components, by name, with an optional map of details.
// Posting delivers at once, on the posting thread (the main thread), to every observer.
class NotificationCenter final : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    void post(const QString& name, const QVariantMap& info = {}) { emit posted(name, info); }

    // Calls `callback` (with the details, or with nothing) for each post of `name` until
    // `context` goes away or the connection is broken.
    template<typename F>
    QMetaObject::Connection observe(const QString& name, const QObject* context, F&& callback)
    {
        return connect(this, &NotificationCenter::posted, context,
            [name, callback = std::forward<F>(callback)](
                const QString& posted, const QVariantMap& info) mutable {
                if (posted != name)
                    return;
                if constexpr (std::is_invocable_v<F&, const QVariantMap&>)
                    callback(info);
                else
                    callback();
            });
    }

signals:
    void posted(const QString& name, const QVariantMap& info);
};

// Names that cross subsystems.
namespace notification {
inline const QString hideTaskbarPopupsRequested = QStringLiteral("dezeHideTaskbarPopupsRequested");
inline const QString manualRestartRequested = QStringLiteral("dezeManualRestartRequested");
inline const QString accessibilityGrantedRestartRequested
    = QStringLiteral("dezeAccessibilityGrantedRestartRequested");
inline const QString runtimeIssueRecorded = QStringLiteral("dezeRuntimeIssueRecorded");
inline const QString macOSMenuBarSettingChanged = QStringLiteral("dezeMacOSMenuBarSettingChanged");
} // namespace notification

} // namespace deze
