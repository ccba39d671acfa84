#include "install/InstallerPrompts.h"
#include "install/PermissionOnboarding.h"
#include "install/UninstallChecklistFixture.h"
#include "install/views/DezePermissionMenuChoice.h"
#include "install/views/InstallationOptionsTarget.h"

#include <QAction>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace deze::install {
namespace {

class InstallMethodTest : public UninstallChecklistFixture {
protected:
    // An installed copy is one recorded in the applications folder other than the running one.
    void recordInstalledCopy(bool withBuild)
    {
        const QString installed = makeCopy(applications(), u"Deze Installed.app"_s);
        (void)defaults.setValue(installedBundlePathKey, installed);
        if (withBuild)
            (void)defaults.setValue(installedBuildKey, u"41"_s);
    }
    std::unique_ptr<InstallationOptionsTarget> makeTarget(bool legacyReset = false)
    {
        onboarding = std::make_unique<PermissionOnboarding>(model, legacyReset);
        auto target = std::make_unique<InstallationOptionsTarget>(copies, *onboarding);
        target->setTaskbarStylePopup(&presets);
        return target;
    }

    QComboBox presets;
    std::unique_ptr<PermissionOnboarding> onboarding;
    InstallerPrompts prompts { alerts, requests, checklist };
};

TEST_F(InstallMethodTest, WithoutAnInstalledCopyTheUpgradeIsGreyedAndFreshInstallChosen)
{
    auto target = makeTarget();
    EXPECT_FALSE(copies.hasInstalledCopy());
    EXPECT_FALSE(target->item(u"In-Place Upgrade"_s)->isEnabled());
    EXPECT_EQ(target->selectedTitle(), u"Fresh Install"_s);
    EXPECT_EQ(target->popup()->text(), u"Fresh Install"_s);
    EXPECT_TRUE(presets.isEnabled());
    EXPECT_EQ(target->explanation()->text(), u"Runs a fresh Deze install and clears saved settings/data."_s);
    EXPECT_EQ(target->installResult(), InstallResult::FreshInstall);

    QStringList titles;
    for (QAction* action : target->menu()->actions())
        titles.append(action->isSeparator() ? u"-"_s : action->text() + (action->isVisible() ? u""_s : u" (hidden)"_s));
    EXPECT_EQ(titles, (QStringList { u"Fresh Install"_s, u"In-Place Upgrade"_s, u"-"_s, u"Uninstall"_s, u"-"_s,
                          u"Dev - Just Run (hidden)"_s, u"Dev..."_s }));
    QMenu* dev = target->item(u"Dev..."_s)->menu();
    ASSERT_NE(dev, nullptr);
    EXPECT_EQ(dev->title(), u"Dev..."_s);
    EXPECT_EQ(dev->actions().size(), 3);
}

TEST_F(InstallMethodTest, AnInstalledCopyWithABuildStartsAsTheUpgradeWithThePresetsOff)
{
    recordInstalledCopy(true);
    auto target = makeTarget();
    EXPECT_TRUE(target->item(u"In-Place Upgrade"_s)->isEnabled());
    EXPECT_EQ(target->selectedTitle(), u"In-Place Upgrade"_s);
    EXPECT_FALSE(presets.isEnabled());
    EXPECT_EQ(target->explanation()->text(), u"Resets all Deze permission access, keeps saved settings."_s);
    EXPECT_EQ(target->installResult(), InstallResult::InPlaceUpgrade);

    // Without a recorded build the upgrade is offered but not chosen.
    defaults.remove(installedBuildKey);
    auto second = makeTarget();
    EXPECT_TRUE(second->item(u"In-Place Upgrade"_s)->isEnabled());
    EXPECT_EQ(second->selectedTitle(), u"Fresh Install"_s);
}

TEST_F(InstallMethodTest, EachMethodGivesItsResult)
{
    recordInstalledCopy(true);
    auto target = makeTarget();
    target->item(u"Uninstall"_s)->trigger();
    EXPECT_EQ(target->installResult(), InstallResult::Uninstall);
    EXPECT_TRUE(presets.isEnabled()) << "no preset needed, but the menu is back";
    EXPECT_EQ(target->popup()->text(), u"Uninstall"_s);

    // A Dev item puts the chosen method back.
    target->permissionChoice()->oldItem()->trigger();
    EXPECT_EQ(target->selectedTitle(), u"Uninstall"_s);

    target->selectDevJustRun();
    EXPECT_EQ(target->installResult(), InstallResult::DevJustRun);
    EXPECT_EQ(target->explanation()->text(),
        u"Runs this build normally without changing the saved installed build number."_s);

    // The upgrade falls back to a fresh install once the installed copy is gone.
    target->item(u"In-Place Upgrade"_s)->trigger();
    EXPECT_EQ(target->installResult(), InstallResult::InPlaceUpgrade);
    defaults.remove(installedBundlePathKey);
    defaults.remove(registeredBundlePathKey); // the running copy is no installed one then
    QDir(applications() + u"/Deze Installed.app"_s).removeRecursively();
    EXPECT_EQ(target->installResult(), InstallResult::FreshInstall);
}

TEST_F(InstallMethodTest, TheLegacyFlagTicksTheOldFlowWhateverTheSettingSays)
{
    (void)defaults.setValue(u"dezeUseNewPermissionOnboarding"_s, true);
    auto plain = makeTarget();
    EXPECT_TRUE(plain->permissionChoice()->newItem()->isChecked());
    auto legacy = makeTarget(true);
    EXPECT_TRUE(legacy->permissionChoice()->oldItem()->isChecked());
    EXPECT_FALSE(legacy->permissionChoice()->usesNew());
}

TEST_F(InstallMethodTest, TheExplanationKeepsTheHeightOfItsTallestDescription)
{
    auto target = makeTarget();
    target->fixExplanationHeight(285);
    const QFontMetrics metrics(target->explanation()->font());
    int tallest = 0;
    for (const auto& [method, text] : InstallMethod::descriptions())
        tallest = std::max(tallest, metrics.boundingRect(QRect(0, 0, 285, 10000), Qt::TextWordWrap, text).height());
    EXPECT_EQ(target->explanation()->height(), tallest);
    EXPECT_GT(tallest, metrics.height()) << "the longest description wraps at 285";
    target->item(u"Uninstall"_s)->trigger();
    EXPECT_EQ(target->explanation()->height(), tallest);
}

TEST_F(InstallMethodTest, TheQuitPromptsThreeAnswers)
{
    struct Case {
        const char* name;
        int response;
        bool result;
        int quits;
        std::size_t alertsShown;
    };
    const Case cases[] = {
        { "Cancel", shell::alertFirstButton, false, 0, 1 },
        { "the close button", shell::alertClosed, false, 0, 1 },
        { "Just Quit & Close", shell::alertThirdButton, true, 1, 1 },
        // The checklist follows; cancelled there, the installer stays.
        { "Quit & Wipe Data, then Cancel", shell::alertSecondButton, false, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.shown.clear();
        requests.quits = 0;
        alerts.answer(c.response);
        alerts.answer(shell::alertSecondButton);
        EXPECT_EQ(prompts.confirmQuitInstaller(), c.result);
        EXPECT_EQ(requests.quits, c.quits);
        ASSERT_EQ(alerts.shown.size(), c.alertsShown);
        const auto& alert = alerts.shown.front().alert;
        EXPECT_EQ(alert.messageText, u"Quit Deze?"_s);
        EXPECT_EQ(alert.style, shell::AlertStyle::Critical);
        EXPECT_FALSE(alert.showsApplicationIcon);
        EXPECT_EQ(alert.buttons, (QStringList { u"Cancel"_s, u"Quit & Wipe Data"_s, u"Just Quit & Close"_s }));
        EXPECT_EQ(alert.destructiveButton, 2) << "\"Just Quit & Close\" in red";
        if (c.alertsShown == 2) {
            EXPECT_EQ(alerts.shown[1].alert.messageText, u"Uninstall Deze"_s);
        }
        while (alerts.pendingAnswers() > 0)
            (void)alerts.presentTaskbarAlert(shell::Alert {});
    }

    // Wiping with the checklist's defaults answers true and quits.
    alerts.shown.clear();
    requests.quits = 0;
    alerts.answer(shell::alertSecondButton);
    alerts.answer(shell::alertFirstButton);
    EXPECT_TRUE(prompts.confirmQuitInstaller());
    EXPECT_EQ(requests.quits, 1);
    EXPECT_FALSE(QFileInfo::exists(preferencesFile));
}

TEST_F(InstallMethodTest, TheFailureAlertAddsANonEmptyDetailAndQuits)
{
    const std::optional<QString> details[] = { std::nullopt, u""_s, u"No space left on device"_s };
    const QString base = u"Restart and select continue anyway, or move the file manually to your Applications folder"_s;
    const QString texts[] = { base, base, base + u"\n\nNo space left on device"_s };
    for (std::size_t i = 0; i < 3; ++i) {
        alerts.shown.clear();
        prompts.showInstallFailure(details[i]);
        ASSERT_EQ(alerts.shown.size(), 1u);
        const auto& alert = alerts.shown.front().alert;
        EXPECT_EQ(alert.messageText, u"Something went wrong"_s);
        EXPECT_EQ(alert.informativeText, texts[i]);
        EXPECT_EQ(alert.buttons, QStringList { u"Quit"_s });
        EXPECT_EQ(requests.quits, static_cast<int>(i) + 1);
    }

    alerts.shown.clear();
    prompts.showInstallMethodHelp();
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown.front().alert.messageText, u"Fresh Install or In-Place Upgrade?"_s);
    EXPECT_EQ(alerts.shown.front().alert.buttons, QStringList { u"OK"_s });
}

} // namespace
} // namespace deze::install
