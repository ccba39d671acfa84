// Pictures of the expert views for people to look at, in build/artifacts/.
#include "model/AppModel.h"
#include "settings/views/AllWindowsTabToggle.h"
#include "settings/views/DezeAlternateAXListWindow.h"
#include "settings/views/MacOSDockSettingsRows.h"
#include "support/PictureChecks.h"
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

// Each picture is both saved and checked. save() returns the texts that were found drawn, so a
// test can ask for those it needs.
class ExpertViewsPictures : public test::TrackingFixture {
protected:
    // Saves the picture: every control it shows is whole and drawn on it; the texts it shows.
    static QStringList save(QWidget& widget, const QString& name)
    {
        // Gives the widget the size its layout asks for before it is grabbed, so that controls are
        // not cut off by a default size.
        widget.adjustSize();
        widget.show();
        // QImage::save() does not create folders, while mkpath() makes the missing ones and also
        // succeeds when the folder is there.
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        const QImage picture = widget.grab().toImage();
        EXPECT_TRUE(picture.save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name));
        // The expected result is an empty list; otherwise the failure prints the controls that are
        // missing.
        EXPECT_EQ(deze::test::controlsMissingFrom(picture, widget), QStringList()) << name.toStdString();
        return deze::test::textsDrawnOn(picture, widget);
    }
};

TEST_F(ExpertViewsPictures, TheWindowWithCandidatesTheDockRowsAndTheToggles)
{
    // Chat is put in the model's list before the window is made. Notes is added to the simulated
    // desktop afterwards, so it has to come from the scan.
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
    // The title is empty on purpose: the window must then be listed as "Untitled window".
    desktop().addWindow(pid, QString(), { 0, 0, 400, 300 });
    for (auto* button : window.findChildren<QPushButton*>())
        if (button->text() == u"Scan Running Apps"_s)
            button->click();
    const QStringList listed = save(window, u"alternate-ax-window.png"_s);
    // The scan found the running app that is not yet in the list: offered with its window.
    for (const QString& text : { u"Alternate AX Identifier Apps"_s, u"Scan Running Apps"_s, u"Notes"_s,
             u"Untitled window"_s, u"Add All (1)"_s })
        EXPECT_TRUE(listed.contains(text)) << text.toStdString();

    for (bool present : { true, false }) {
        // Set before the rows are built. Each state has its own file name, or the second picture
        // would replace the first.
        sim.dock.present = present;
        QWidget rows;
        auto* column = new QVBoxLayout(&rows);
        macOSDockSettingsRows(*column, model(), tracking().periphery().dock, alerts);
        const QStringList shown = save(rows, present ? u"dock-rows.png"_s : u"dock-rows-disabled.png"_s);
        EXPECT_TRUE(shown.contains(u"MacOS Dock"_s));
        // Without a Dock its position and restart stay, disabled.
        const auto* side = rows.findChild<QWidget*>(u"macOSDockPosition"_s);
        ASSERT_NE(side, nullptr);
        EXPECT_EQ(side->isEnabled(), present);
    }

    QWidget toggles;
    auto* row = new QHBoxLayout(&toggles);
    // Adding a toggle to the layout makes the host widget its parent, which then deletes it.
    row->addWidget(new AllWindowsTabToggle(model(), &toggles));
    row->addWidget(new AllWindowsTabCompactToggle(model(), &toggles));
    EXPECT_TRUE(save(toggles, u"all-windows-toggles.png"_s).contains(u"Use the ALL Windows Tab"_s));
}

} // namespace
} // namespace deze::settings
