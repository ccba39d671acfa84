#include "startmenu/commands/CustomCommandKeys.h"
#include "startmenu/commands/CustomCommands.h"
#include "tracking/actions/ApplicationOpening.h"
#include "tracking/icons/AppIcons.h"

#include "support/CountedRequests.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using namespace startmenu;
namespace keys = startmenu::commandkeys;

class CustomButtonTest : public SimModelFixture {
protected:
    ScriptedAlerts alerts;
    CountedRequests requests;
    std::unique_ptr<tracking::AppIcons> icons;
    std::unique_ptr<tracking::ApplicationOpening> opening;
    std::unique_ptr<SavedCommandStore> store;
    std::unique_ptr<CommandReports> reports;
    std::unique_ptr<CommandAdministrator> admin;
    std::unique_ptr<CustomKeyPresses> keyPresses;
    std::unique_ptr<CustomSystemActions> system;
    std::unique_ptr<CustomCommandRunner> runner;
    std::unique_ptr<CustomButton> button;

    void SetUp() override
    {
        icons = std::make_unique<tracking::AppIcons>(model(), sim.iconFiles,
            appearance::CustomIcons::Services { model(), alerts, sim.paths.applicationSupport(), {} });
        opening = std::make_unique<tracking::ApplicationOpening>(model(), platform());
        store = std::make_unique<SavedCommandStore>(
            SavedCommandStore::Services { model(), sim.paths, sim.clock, {} });
        reports = std::make_unique<CommandReports>(alerts, requests);
        admin = std::make_unique<CommandAdministrator>(defaults(), sim.processes, home.path());
        keyPresses = std::make_unique<CustomKeyPresses>(sim.platform().inputEvents, defaults(), *reports);
        system = std::make_unique<CustomSystemActions>(CustomSystemActions::Services {
            *keyPresses, sim.sessionActions, sim.scripting, sim.platform().workspace, *opening, [] {} });
        runner = std::make_unique<CustomCommandRunner>(
            CustomCommandRunner::Services { .workspace = sim.platform().workspace,
                .processes = sim.processes,
                .scripting = sim.scripting,
                .opening = *opening,
                .keys = *keyPresses,
                .systemActions = *system,
                .administrator = *admin,
                .reports = *reports });
        button = std::make_unique<CustomButton>(
            CustomButton::Services { defaults(), platform().scheduler, *store, *runner, *icons });
    }

    static StartMenuSavedCommand site(
        const QString& name, std::optional<SavedCommandList> children = std::nullopt)
    {
        return { .id = QUuid::createUuid(),
            .name = name,
            .type = children ? u"Submenu"_s : u"Website"_s,
            .value = children ? QString() : name + u".example"_s,
            .children = std::move(children) };
    }
};

// Ticked commands run from the top level and one submenu level, in the list's order, after the
// click; a submenu itself or a deeper command never runs from the button.
TEST_F(CustomButtonTest, AutomaticRunTakesTheTickedCommandsOneLevelDeep)
{
    const auto deep = site(u"deep"_s);
    const auto inner = site(u"inner"_s, SavedCommandList { deep });
    const auto child = site(u"child"_s);
    const auto menu = site(u"menu"_s, SavedCommandList { child, inner });
    const auto first = site(u"first"_s);
    const auto last = site(u"last"_s);
    store->saveStartMenuSavedCommands({ first, menu, last });
    for (auto key : { keys::managePlaceholderSeeded, keys::screenshotSeeded, keys::finderOptionsSeeded,
             keys::finderOptionsLibrary, keys::mouseAfterFinder })
        (void)defaults().setValue(key, true);

    struct Case {
        bool autoRun;
        QStringList ticked;
        bool taken;
        QStringList opened;
    };
    const Case cases[] = {
        { false, { last.idString() }, false, {} },
        { true, {}, false, {} },
        { true, { menu.idString(), inner.idString(), deep.idString(), QUuid::createUuid().toString() }, false,
            {} },
        { true, { last.idString(), child.idString(), deep.idString(), first.idString() }, true,
            { u"open-url https://first.example"_s, u"open-url https://child.example"_s,
                u"open-url https://last.example"_s } },
    };
    for (const auto& c : cases) {
        (void)defaults().setValue(keys::autoRun, c.autoRun);
        (void)defaults().setValue(keys::autoRunIDs, c.ticked);
        EXPECT_EQ(button->runCustomButton(), c.taken) << c.ticked.join(u',').toStdString();
        EXPECT_TRUE(sim.desktop.takeActions().isEmpty()) << "nothing runs inside the click";
        advance(0);
        EXPECT_EQ(sim.desktop.takeActions(), c.opened);
    }
}

TEST_F(CustomButtonTest, ThePictureAndLabelFollowTheStoredMode)
{
    const QString picture = QDir(home.path()).filePath(u"face.png"_s);
    QImage face(8, 8, QImage::Format_ARGB32);
    face.fill(Qt::red);
    ASSERT_TRUE(face.save(picture));
    struct Case {
        std::optional<QString> mode;
        std::optional<QString> value;
        bool image;
        QString label;
    };
    const Case cases[] = {
        { std::nullopt, std::nullopt, false, u"\u2318"_s },
        { u"text"_s, u"Go"_s, false, u"Go"_s },
        { u"text"_s, std::nullopt, false, u"\u2318"_s },
        { u"symbol"_s, u"no.such.symbol.anywhere"_s, false, u"\u2318"_s },
        { u"image"_s, picture, true, u"\u2318"_s },
        { u"image"_s, picture + u".gone"_s, false, u"\u2318"_s },
        { u"application"_s, picture + u".gone"_s, false, u"\u2318"_s },
    };
    for (const auto& c : cases) {
        defaults().remove(keys::iconMode);
        defaults().remove(keys::iconValue);
        if (c.mode)
            (void)defaults().setValue(keys::iconMode, *c.mode);
        if (c.value)
            (void)defaults().setValue(keys::iconValue, *c.value);
        EXPECT_EQ(button->customButtonIconImage().has_value(), c.image)
            << c.mode.value_or(u"-"_s).toStdString();
        EXPECT_EQ(button->customButtonIconSetting(), c.label) << c.mode.value_or(u"-"_s).toStdString();
    }
}

} // namespace
} // namespace deze::test
