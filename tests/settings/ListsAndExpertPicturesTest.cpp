// Pictures of the application list sheet, the inline Specific Apps block and the expert card, for
// people to look at, in build/artifacts/.
#include "model/AppModel.h"
#include "panels/views/TaskbarCPUConservationSetting.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ApplicationListSheet.h"
#include "settings/views/SettingsCard.h"
#include "settings/views/SpecificGroupingAppsEditor.h"
#include "settings/views/cards/DeveloperExpertContent.h"
#include "support/CountedRequests.h"
#include "support/PictureChecks.h"
#include "support/SimModelFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

// SetUp fills the model with running apps, and a test then builds each widget on its stack and
// passes it to save. That helper makes the checks common to every picture and returns the drawn
// texts, which the test compares with what this widget should and should not show. state and
// requests are fixture members, so they outlive the widgets that refer to them.
class ListsAndExpertPictures : public test::SimModelFixture {
protected:
    void SetUp() override
    {
        // More apps run than a test puts on its list, so a missing name proves something: Mail
        // runs, for example, but must not be drawn on the grouping sheet.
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
    // Saves the picture: every control it shows is whole and drawn on it; the texts it shows.
    static QStringList save(QWidget& widget, const QString& name)
    {
        widget.show();
        // Rows added before the first show lay out once their show events are handled.
        QCoreApplication::processEvents();
        // The size is fitted only after the events are handled, since rows not yet laid out would
        // not count towards it and the picture could cut them off.
        widget.adjustSize();
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        const QImage picture = widget.grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
        // These checks are EXPECT because the fatal ASSERT macros of gtest do not compile in a
        // function that returns a value.
        EXPECT_EQ(deze::test::controlsMissingFrom(picture, widget), QStringList()) << name.toStdString();
        return deze::test::textsDrawnOn(picture, widget);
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
    const QStringList grouped = save(grouping, u"application-list-sheet-grouping.png"_s);
    // The listed apps, and not the others that run.
    for (const QString& text : { u"Specific Apps"_s, u"Chat"_s, u"Terminal"_s })
        EXPECT_TRUE(grouped.contains(text)) << text.toStdString();
    EXPECT_FALSE(grouped.contains(u"Mail"_s));

    // The same state now serves the attention list. Chat is still among the model's grouping apps,
    // so its absence below shows that one list does not leak into the other sheet.
    state.appFilterMode = u"attention"_s;
    state.draftAttentionPolicy = u"whitelist"_s;
    state.draftAttentionApps = { u"Mail"_s };
    ApplicationListSheet attention({ model(), state, requests, {} });
    const QStringList attending = save(attention, u"application-list-sheet-attention.png"_s);
    for (const QString& text :
        { u"Attention Apps"_s, u"Whitelist \u2014 show only listed apps"_s, u"Mail"_s })
        EXPECT_TRUE(attending.contains(text)) << text.toStdString();
    EXPECT_FALSE(attending.contains(u"Chat"_s));

    // The host supplies the width and owns the layout and the editor, which go with it at the end
    // of the test.
    QWidget host;
    host.setFixedWidth(640);
    auto* column = new QVBoxLayout(&host);
    column->addWidget(new SpecificGroupingAppsEditor({ model(), state, requests, [] {} }, &host));
    const QStringList inline_ = save(host, u"specific-grouping-apps-editor.png"_s);
    for (const QString& text :
        { u"Specific Grouping Apps"_s, u"Application List\u2026"_s, u"Chat"_s, u"Terminal"_s })
        EXPECT_TRUE(inline_.contains(text)) << text.toStdString();

    SettingsCard card(u"Developer & Expert Settings"_s);
    card.setFixedWidth(760);
    DeveloperExpertInputs inputs { model(), state, requests, [] {},
        [this](QWidget* parent) { return new panels::TaskbarCPUConservationSetting(model(), parent); }, {} };
    sectionContent(card, developerExpertContent(inputs));
    // Closed: the header alone.
    EXPECT_EQ(save(card, u"expert-card-closed.png"_s),
        (QStringList { u"Developer & Expert Settings"_s, u"Expert Settings"_s }));
    // The card has already been shown closed, so evaluate is emitted after both state changes to
    // make it take them up before the second picture.
    state.expertSettingsExpanded = true;
    state.highlightedSettingsSearchTarget = u"search.expertHeavyLoads"_s;
    emit card.evaluate();
    const QStringList open = save(card, u"expert-card.png"_s);
    EXPECT_TRUE(open.contains(u"Optimize Taskbar For Heavy Loads: Method Two (REDO)"_s));
    // A loose lower bound: the two texts of the closed card cannot pass it, and a reworded or
    // added row does not break it.
    EXPECT_GT(open.size(), 8);
}

} // namespace
} // namespace deze::settings
