// Pictures of the expert views for people to look at, in build/artifacts/.
#include "model/AppModel.h"
#include "settings/views/AllWindowsTabToggle.h"
#include "settings/views/DezeAlternateAXListWindow.h"
#include "settings/views/MacOSDockSettingsRows.h"
#include "tracking/TrackingFixture.h"
#include "tracking/utilities/Periphery.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {
namespace {

class ExpertViewsPictures : public test::TrackingFixture {
protected:
    static void save(QWidget& widget, const QString& name)
    {
        widget.adjustSize();
        widget.show();
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        ASSERT_TRUE(widget.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
    }
};

TEST_F(ExpertViewsPictures, TheWindowWithCandidatesTheDockRowsAndTheToggles)
{
    RunningAppItem chat;
    chat.id = u"1"_s;
    chat.appName = u"Chat"_s;
    chat.bundleIdentifier = u"org.example.chat"_s;
    model().set(state::runningApps, TaskList { chat });
    DezeAlternateAXListWindow window({ model(), tracking(), sim.scripting, requests, [] {} });
    sim::SimApplication app;
    app.bundleIdentifier = u"org.example.notes"_s;
    app.name = u"Notes"_s;
    const auto pid = desktop().addApplication(app).pid;
    desktop().addWindow(pid, QString(), { 0, 0, 400, 300 });
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->text() == u"Scan Running Apps"_s)
            button->click();
    save(window, u"alternate-ax-window.png"_s);

    for (bool present : { true, false }) {
        sim.dock.present = present;
        QWidget rows;
        auto* column = new QVBoxLayout(&rows);
        macOSDockSettingsRows(*column, model(), tracking().periphery().dock, alerts);
        save(rows, present ? u"dock-rows.png"_s : u"dock-rows-disabled.png"_s);
    }

    QWidget toggles;
    auto* row = new QHBoxLayout(&toggles);
    row->addWidget(new AllWindowsTabToggle(model(), &toggles));
    row->addWidget(new AllWindowsTabCompactToggle(model(), &toggles));
    save(toggles, u"all-windows-toggles.png"_s);
}

} // namespace
} // namespace deze::settings
