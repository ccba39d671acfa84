#pragma once

#include "BuildConfig.h"
#include "launchers/FolderMenuPresenter.h"
#include "launchers/Launchers.h"
#include "launchers/LocalScriptRunner.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "launchers/QuicklyLaunchLocalIcons.h"
#include "launchers/QuicklyLaunchMaintenance.h"
#include "launchers/StartFavorites.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimFixture.h"
#include "tracking/Tracking.h"
#include "workspaces/CloseResultsPresenter.h"
#include "workspaces/Workspaces.h"

#include <memory>

namespace deze::test {

// The launchers on the simulated desktop, with the model and window tracking under them, made on
// first use so a test can store settings first.
class LaunchersFixture : public SimFixture {
protected:
    // Touches only sim, so writing settings here does not trigger make(); a value written after
    // the first model() or launchers() call comes too late for construction.
    platform::DefaultsDomain& defaults()
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }
    AppModel& model()
    {
        make();
        return *model_;
    }
    tracking::Tracking& tracking()
    {
        make();
        return *tracking_;
    }
    workspaces::Workspaces& workspaces()
    {
        make();
        return *workspaces_;
    }
    launchers::Launchers& launchers()
    {
        make();
        return *launchers_;
    }
    launchers::QuicklyLaunchItems& items() { return launchers().items(); }
    launchers::QuicklyLaunchFolders& folders() { return launchers().folders(); }
    launchers::StartFavorites& favorites() { return launchers().favorites(); }

    static QStringList ids(const QList<QuicklyLaunchItem>& items)
    {
        QStringList list;
        for (const auto& item : items)
            list.append(item.id);
        return list;
    }
    // The order is that of the cached list. A first call also builds the launchers.
    QStringList row() { return ids(items().cachedQuicklyLaunchItems()); }

    // Keeps what the last folder menu showed and the way its choice goes back.
    class RecordedFolderMenu final : public launchers::FolderMenuPresenter {
    public:
        void showFolderMenu(
            const QList<QuicklyLaunchItem>& items, std::function<void(const QString&)> chosen) override
        {
            shown = items;
            choose = std::move(chosen);
            ++showings;
        }
        QList<QuicklyLaunchItem> shown;
        // Empty until a menu has been shown, and replaced by each later showing; calling it while
        // showings is 0 throws std::bad_function_call.
        std::function<void(const QString&)> choose;
        int showings = 0;
    };

    // Keeps the local scripts run.
    class RecordedScripts final : public launchers::LocalScriptRunner {
    public:
        void runLocalScript(const QString& path) override { ran.append(path); }
        QStringList ran;
    };

    // These are handed to the launchers by reference or pointer, so they stay declared above the
    // owning pointers and are destroyed after them.
    ScriptedAlerts alerts;
    CountedRequests requests;
    RecordedFolderMenu folderMenu;
    RecordedScripts localScripts;

private:
    void make()
    {
        // One pointer answers for all four, since they are only ever made together.
        if (model_)
            return;
        // The order follows the dependencies: tracking needs the model, workspaces need tracking,
        // and the launchers need the window operations of the workspaces.
        model_ = std::make_unique<AppModel>(platform());
        tracking_ = std::make_unique<tracking::Tracking>(
            *model_, platform(), alerts, requests, [](const tracking::RuntimeIssue&) {});
        workspaces_
            = std::make_unique<workspaces::Workspaces>(*model_, platform(), *tracking_, alerts, presenter_);
        launchers_ = std::make_unique<launchers::Launchers>(*model_, platform(), *tracking_,
            workspaces_->windowOperations(), alerts, requests, folderMenu, &localScripts);
    }

    class SilentPresenter final : public workspaces::CloseResultsPresenter {
    public:
        void showCloseResults(const QString&) override { }
    };

    SilentPresenter presenter_;
    // Members are destroyed in reverse order, so the launchers go first and the model they all
    // refer to goes last.
    std::unique_ptr<AppModel> model_;
    std::unique_ptr<tracking::Tracking> tracking_;
    std::unique_ptr<workspaces::Workspaces> workspaces_;
    std::unique_ptr<launchers::Launchers> launchers_;
};

} // namespace deze::test
