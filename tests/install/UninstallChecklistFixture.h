/*
 * Builds an UninstallChecklist over a simulated desktop and a temporary home holding one of each
 * trace the tests look for. A test scripts the dialog answers through run(), which queues them
 * before it opens the checklist, and then reads the simulator's records. The constructor body runs
 * after the members below are built, so the checklist exists before the traces do.
 */
#pragma once

#include "BuildConfig.h"
#include "install/OldVersionsRemoval.h"
#include "install/Removals.h"
#include "install/RemovalsFixture.h"
#include "install/UninstallChecklist.h"
#include "model/AppModel.h"
#include "packages/QPAKRegistration.h"
#include "support/CountedRequests.h"
#include "tracking/Tracking.h"
#include "tracking/utilities/Periphery.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::install {

using Item = UninstallChecklist::Item;

// Counts the openings instead of showing a dialog, so a test can tell whether the checklist
// reached this step.
class CountedOldVersionsRemoval final : public OldVersionsRemoval {
public:
    void showOldVersionsRemoval() override { ++shown; }
    int shown = 0;
};

class UninstallChecklistFixture : public test::RemovalsFixture {
protected:
    UninstallChecklistFixture()
    {
        preferencesFile = home.writeFile(u".config/deze/"_s + id + u".plist"_s, "x");
        supportFile = home.writeFile(u".local/share/deze/Favorites Layout.json"_s, "x");
        cacheFile = home.writeFile(u".cache/deze/icons/a.png"_s, "x");
        (void)defaults.setValue(u"taskbarLocation"_s, u"topL"_s);
        (void)defaults.setValue(u"registeredDezeBundlePath"_s, runningCopy);
        sim.loginItems.setRegistered(true);
        // Two records, so a removal can be seen to take the QPAK one and leave the foreign
        // text/plain one.
        sim.fileTypes.records = { u"application/x-qpak"_s, u"text/plain"_s };
        sim.systemInfo.missing.insert(platform::DesktopFeature::DockRestart);
    }

    // Ticks only `ticked`, presses "Uninstall Selected", then answers the questions that follow.
    bool run(std::initializer_list<Item> ticked, std::vector<int> questions = {})
    {
        shell::AlertAnswer answer { shell::alertFirstButton, {}, {} };
        // The answer replaces the starting ticks altogether: each box gets an explicit false
        // first, then the ticked items are set by their enumerator, which is also the box index.
        answer.checkBoxes.assign(UninstallChecklist::itemCount, false);
        for (const Item item : ticked)
            answer.checkBoxes[item] = true;
        alerts.answer(answer);
        for (const int response : questions)
            alerts.answer(response);
        return checklist.showUninstallChecklist([this] { ++finished; });
    }
    QStringList toolRuns() const
    {
        QStringList runs;
        // The program's folder is cut off, so a run reads "tccutil reset ScreenCapture ..."
        // wherever the tool lives.
        for (const auto& request : sim.processes.requests())
            runs.append(QFileInfo(request.program).fileName() + u' ' + request.arguments.join(u' '));
        return runs;
    }
    QStringList shownMessages() const
    {
        QStringList messages;
        for (const auto& shown : alerts.shown)
            messages.append(shown.alert.messageText);
        return messages;
    }
    // Checks the state the constructor made, so it holds only while no earlier run in the same
    // test has removed anything.
    void expectNothingRemoved()
    {
        for (const QString& path : { preferencesFile, supportFile, cacheFile, runningCopy })
            EXPECT_TRUE(QFileInfo::exists(path)) << path.toStdString();
        EXPECT_TRUE(defaults.contains(u"taskbarLocation"_s));
        EXPECT_TRUE(sim.loginItems.isRegistered());
        EXPECT_EQ(sim.fileTypes.records.size(), 2);
        EXPECT_EQ(toolRuns(), QStringList {});
        EXPECT_EQ(oldVersions.shown, 0);
    }

    // Declaration order is construction order: tracking needs model, and checklist needs tracking,
    // removals, oldVersions and qpak, so it stays below them.
    QString id = QString::fromLatin1(build::bundleIdentifier);
    QString preferencesFile, supportFile, cacheFile;
    test::CountedRequests requests;
    AppModel model { platform() };
    tracking::Tracking tracking { model, platform(), alerts, requests, [](const tracking::RuntimeIssue&) {} };
    Removals removals { platform(), defaults, copies, alerts };
    CountedOldVersionsRemoval oldVersions;
    packages::QPAKRegistration qpak { sim.fileTypes, sim.paths, alerts, id };
    UninstallChecklist checklist { platform(), defaults, alerts, requests, copies, removals, oldVersions,
        tracking.iconReloads(), tracking.permissions(), tracking.periphery().dock,
        [this] { qpak.removeQPAKHandlerRecords(); } };
    int finished = 0;
};

} // namespace deze::install
