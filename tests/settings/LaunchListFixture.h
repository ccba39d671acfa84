/*
 * Sets up the launch list over the launchers' fixture and gives its tests short helpers to fill
 * the model and read it back. Prompts and entries are created on first use and then shared for the
 * whole test, so scripted answers, the clock and the model are the same ones throughout. The
 * helpers that write go through the model, the launchers or the temporary home; those that read
 * ask for the current state on each call.
 */
#pragma once

#include "launchers/CustomLaunchers.h"
#include "launchers/LaunchersFixture.h"
#include "launchers/QuicklyLaunchPaths.h"
#include "platform/sim/SimDesktop.h"
#include "settings/launchlist/LaunchEntries.h"
#include "settings/launchlist/LaunchPrompts.h"
#include "support/ScriptedFileDialogs.h"

#include <QDir>

namespace deze::test {

// The combined list over the launchers on the simulated desktop, with scripted alerts and file
// choosers and the manual clock.
class LaunchListFixture : public LaunchersFixture {
protected:
    // One object per test matters here: the prompts remember the last answer about dropped files
    // for a moment, and the entries have to use the same memory the tests probe.
    settings::LaunchPrompts& prompts()
    {
        if (!prompts_)
            prompts_ = std::make_unique<settings::LaunchPrompts>(alerts, dialogs, sim.clock, sim.paths);
        return *prompts_;
    }
    settings::LaunchEntries& entries()
    {
        if (!entries_)
            entries_ = std::make_unique<settings::LaunchEntries>(
                model(), platform(), tracking(), launchers(), prompts());
        return *entries_;
    }

    // An application entry installed on the desktop under `identifier`.
    QString application(
        const QString& identifier, const QString& name, const QString& folder = QStringLiteral("apps"))
    {
        // The file's content is only a placeholder; identifier and name are given to the simulated
        // desktop. Another folder gives a second path for the same identifier.
        const QString path = home.writeFile(folder + u'/' + identifier + QStringLiteral(".desktop"), "x");
        sim.desktop.installApplication(
            path, sim::SimApplication { .bundleIdentifier = identifier, .name = name });
        return path;
    }
    QString file(const QString& name) { return home.writeFile(QStringLiteral("files/") + name, "x"); }
    // On failure the test is marked as failed and an empty ID is returned, so the caller carries
    // on.
    QString custom(const QString& path)
    {
        const auto id = launchers().paths().addCustomQuicklyLaunchPath(path, true);
        EXPECT_TRUE(id) << path.toStdString();
        return id.value_or(QString());
    }
    QString webLink(const QString& id, const QString& url)
    {
        auto list = model().customWebLaunchers();
        list.append(CustomWebLauncher { id, QStringLiteral("Link ") + id, url, QStringLiteral("🕸") });
        model().set(setting::customWebLaunchers, list);
        // The list was set directly in the model, so items cached earlier would not include the
        // new link.
        items().dropItemCaches();
        return QStringLiteral("web:") + id;
    }
    void setFavorites(QList<StartFavorite> list) { model().set(setting::startFavorites, std::move(list)); }
    static StartFavorite fav(const QString& id, const QString& kind, const QString& value,
        std::optional<QString> parent = std::nullopt, std::optional<QString> bundle = std::nullopt)
    {
        // The name is what follows the last colon of the ID: "app:firefox" gives "firefox",
        // "favoriteFolder:F" gives "F". No order is set.
        return StartFavorite { .id = id,
            .name = id.section(u':', -1),
            .kind = kind,
            .value = value,
            .bundleIdentifier = std::move(bundle),
            .parentID = std::move(parent),
            .order = std::nullopt };
    }
    static StartFavorite folder(const QString& name, std::optional<QString> parent = std::nullopt)
    {
        return fav(QStringLiteral("favoriteFolder:") + name, QStringLiteral("favoriteFolder"), QString(),
            std::move(parent));
    }
    QStringList favoriteIDs()
    {
        QStringList out;
        for (const auto& f : model().startFavorites())
            out.append(f.id);
        return out;
    }
    // Points into the model's list, so use it before the favorites change again. Null if no
    // favorite has the ID.
    const StartFavorite* findFavorite(const QString& id)
    {
        for (const auto& f : model().startFavorites())
            if (f.id == id)
                return &f;
        return nullptr;
    }
    // A copy from a freshly built list: it does not follow later changes, so fetch it again after
    // each one.
    std::optional<settings::LaunchEntry> entry(const QString& key)
    {
        for (auto& e : entries().launchEntries())
            if (e.id == key)
                return e;
        return std::nullopt;
    }
    QStringList entryKeys()
    {
        QStringList out;
        for (const auto& e : entries().launchEntries())
            out.append(e.id);
        return out;
    }
    // Every alert shown so far, oldest first, whether it was confirmed or cancelled.
    QStringList askedMessages() const
    {
        QStringList out;
        for (const auto& shown : alerts.shown)
            out.append(shown.alert.messageText);
        return out;
    }

    ScriptedFileDialogs dialogs;

private:
    // Declared before the entries, which are built with the prompts, so that the entries are
    // destroyed first.
    std::unique_ptr<settings::LaunchPrompts> prompts_;
    std::unique_ptr<settings::LaunchEntries> entries_;
};

} // namespace deze::test
