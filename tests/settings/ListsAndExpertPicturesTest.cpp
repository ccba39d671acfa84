// Pictures of the application list sheet, the inline Specific Apps block and the expert card, for
// people to look at, in build/artifacts/.
#include "model/AppModel.h"
#include "panels/views/TaskbarCPUConservationSetting.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ApplicationListSheet.h"
#include "settings/views/CardFrame.h"
#include "settings/views/SpecificGroupingAppsEditor.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "support/CountedRequests.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class ListsAndExpertPictures : public test::SimModelFixture {
protected:
    void SetUp() override
    {
        TaskList tasks;
        for (const QString& name : { u"Chat"_s, u"Mail"_s, u"Notes"_s, u"Terminal"_s }) {
            RunningAppItem task;
            task.id = name;
            task.appName = name;
            task.name = name;
            tasks.append(task);
        }
        model().set(state::runningApps, tasks);
    }
    static void save(QWidget& widget, const QString& name)
    {
        widget.show();
        // Rows added before the first show lay out once their show events are handled.
        QCoreApplication::processEvents();
        widget.adjustSize();
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        ASSERT_TRUE(widget.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
    }

    test::CountedRequests requests;
    SettingsTabState state { platform().loginItems };
};

TEST_F(ListsAndExpertPictures, BothSheetsTheInlineBlockAndTheOpenExpertCard)
{
    model().set(setting::groupingMode, u"specific"_s);
    model().set(setting::specificGroupingApps, { u"Chat"_s, u"Terminal"_s });
    state.appFilterMode = u"grouping"_s;
    ApplicationListSheet grouping({ model(), state, requests, {} });
    save(grouping, u"application-list-sheet-grouping.png"_s);

    state.appFilterMode = u"attention"_s;
    state.draftAttentionPolicy = u"whitelist"_s;
    state.draftAttentionApps = { u"Mail"_s };
    ApplicationListSheet attention({ model(), state, requests, {} });
    save(attention, u"application-list-sheet-attention.png"_s);

    QWidget host;
    host.setFixedWidth(640);
    auto* column = new QVBoxLayout(&host);
    column->addWidget(new SpecificGroupingAppsEditor({ model(), state, requests, [] {} }, &host));
    save(host, u"specific-grouping-apps-editor.png"_s);

    CardFrame card(u"Developer & Expert Settings"_s);
    card.setFixedWidth(760);
    DeveloperExpertInputs inputs { model(), state, requests, [] {},
        [this](QWidget* parent) { return new panels::TaskbarCPUConservationSetting(model(), parent); }, {} };
    sectionContent(card, developerExpertContent(inputs));
    save(card, u"expert-card-closed.png"_s);
    state.expertSettingsExpanded = true;
    state.highlightedSettingsSearchTarget = u"search.expertHeavyLoads"_s;
    emit card.evaluate();
    save(card, u"expert-card.png"_s);
}

} // namespace
} // namespace deze::settings
