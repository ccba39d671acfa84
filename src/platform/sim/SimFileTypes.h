#pragma once

#include "platform/FileTypes.h"
#include "platform/Scheduler.h"

#include <QHash>
#include <QStringList>

#include <vector>

namespace deze::sim {

// The desktop's file types as a test sets them: entries by path with the types they name, a
// default per type, records per type. A switch of a default answers on a later turn of the
// manual clock. Every change asked for is recorded.
class SimFileTypes final : public platform::FileTypes {
public:
    struct Entry {
        platform::FileHandler handler;
        QStringList mimeTypes;
    };

    explicit SimFileTypes(platform::Scheduler& scheduler) : scheduler_(scheduler) { }

    // The program's own entry; its executable is the running one.
    platform::FileHandler own { QStringLiteral(
                                    "/home/sim/.local/share/applications/com.dezesoftware.deze.desktop"),
        QStringLiteral("/home/sim/.local/share/applications/com.dezesoftware.deze.desktop"),
        QStringLiteral("com.dezesoftware.deze"), QStringLiteral("/opt/deze/bin/deze") };
    // The desktop's entries, in its order; a test adds them.
    std::vector<Entry> entries;
    // The default entry's path per MIME type.
    QHash<QString, QString> defaults;
    // The MIME types (as written, any case) the user's records name.
    QStringList records;
    // Set: every switch of a default fails with this message.
    std::optional<QString> refusal;
    // Set: registering fails with this message.
    std::optional<QString> registrationRefusal;

    // What was asked: defaults switched (entry id, type), executables registered and unregistered,
    // types whose records were asked to go.
    std::vector<std::pair<QString, QString>> switches;
    QStringList registered;
    QStringList unregistered;
    QStringList recordRemovals;

    Entry& add(const QString& path, const QString& identifier, const QString& executable,
        QStringList mimeTypes, const QString& resolvedPath = {})
    {
        entries.push_back(
            Entry { { path, resolvedPath.isEmpty() ? path : resolvedPath, identifier, executable },
                std::move(mimeTypes) });
        return entries.back();
    }
    const Entry* entryAt(const QString& path) const
    {
        for (const Entry& entry : entries)
            if (entry.handler.path == path)
                return &entry;
        return nullptr;
    }

    platform::FileHandler runningCopy() const override { return own; }
    std::optional<platform::FileHandler> handlerAt(const QString& path) const override
    {
        if (const Entry* entry = entryAt(path))
            return entry->handler;
        return std::nullopt;
    }
    std::optional<platform::FileHandler> defaultHandler(const QString& mimeType) const override
    {
        const auto it = defaults.constFind(mimeType);
        if (it == defaults.constEnd())
            return std::nullopt;
        return handlerAt(*it);
    }
    std::vector<platform::FileHandler> handlers(const QString& mimeType) const override
    {
        std::vector<platform::FileHandler> found;
        for (const Entry& entry : entries)
            if (entry.mimeTypes.contains(mimeType, Qt::CaseInsensitive))
                found.push_back(entry.handler);
        return found;
    }
    void setDefaultHandler(const platform::FileHandler& handler, const QString& mimeType,
        std::function<void(std::optional<QString> error)> done) override
    {
        switches.emplace_back(handler.identifier, mimeType);
        scheduler_.singleShot(platform::Duration::zero(), [this, handler, mimeType, done = std::move(done)] {
            if (refusal) {
                done(refusal);
                return;
            }
            defaults.insert(mimeType, handler.path);
            if (!records.contains(mimeType))
                records.append(mimeType);
            done(std::nullopt);
        });
    }
    std::expected<void, QString> registerApplication(const QString& executable) override
    {
        registered.append(executable);
        if (registrationRefusal)
            return std::unexpected(*registrationRefusal);
        std::erase_if(entries, [this](const Entry& entry) { return entry.handler.path == own.path; });
        platform::FileHandler entry = own;
        entry.executable = executable;
        entries.insert(entries.begin(), Entry { entry, { QStringLiteral("application/x-qpak") } });
        return {};
    }
    void unregisterApplication(const QString& executable) override
    {
        unregistered.append(executable);
        std::erase_if(entries, [this, &executable](const Entry& entry) {
            return entry.handler.path == own.path && entry.handler.executable == executable;
        });
    }
    bool removeHandlerRecords(const QString& mimeType) override
    {
        recordRemovals.append(mimeType);
        const auto removed = records.removeIf(
            [&mimeType](const QString& type) { return type.compare(mimeType, Qt::CaseInsensitive) == 0; });
        return removed > 0;
    }

private:
    platform::Scheduler& scheduler_;
};

} // namespace deze::sim
