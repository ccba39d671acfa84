/*
 * Plays a user's answers to the dialog that offers old copies for removal. show() hands
 * WidgetOldVersionsRemoval a function that receives the dialog, lets the test click in it and
 * returns its result, so no test waits for a person. What followed is then read from the files in
 * the simulated home and from the scripted alerts. The last test builds the dialog directly, to
 * check its layout.
 */
#include "install/views/RemoveOldVersionsDialog.h"

#include "install/Removals.h"
#include "install/RemovalsFixture.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace deze::install {
namespace {

class RemoveOldVersionsDialogTest : public test::RemovalsFixture {
protected:
    Removals removals { platform(), defaults, copies, alerts };
    // Tells a dialog that never opened from one whose answer changed nothing.
    int dialogsRun = 0;

    // Runs the dialog with `act`, which answers it as a user would.
    void show(std::function<void(RemoveOldVersionsDialog&)> act)
    {
        WidgetOldVersionsRemoval removal(removals, alerts, nullptr, [&](RemoveOldVersionsDialog& dialog) {
            ++dialogsRun;
            EXPECT_EQ(dialog.windowTitle(), u"Remove Old Deze Versions"_s);
            EXPECT_EQ(dialog.size(), QSize(610, 410));
            act(dialog);
            // Read after `act`, because the click in there is what sets the result.
            return dialog.result();
        });
        removal.showOldVersionsRemoval();
    }
    bool present(const QString& path) const { return QFileInfo(path).exists() || QFileInfo(path).isSymLink(); }
};

TEST_F(RemoveOldVersionsDialogTest, NoOldCopyShowsNothing)
{
    // The running copy lies in the folder but is not an old one, so there is nothing to offer.
    show([](RemoveOldVersionsDialog&) { });
    EXPECT_EQ(dialogsRun, 0);
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(RemoveOldVersionsDialogTest, RemovePassesTheTickedCopiesInListOrder)
{
    const QString a = makeCopy(applications(), u"Deze A.app"_s);
    const QString b = makeCopy(applications(), u"Deze B.app"_s);
    const QString c = makeCopy(applications(), u"Deze C.app"_s);
    show([&](RemoveOldVersionsDialog& dialog) {
        // Three boxes for four bundles: the running copy is not offered.
        ASSERT_EQ(dialog.checkBoxes().size(), 3u);
        for (QCheckBox* box : dialog.checkBoxes())
            EXPECT_TRUE(box->isChecked());
        EXPECT_EQ(dialog.checkBoxes()[1]->text(), u"Deze B.app"_s);
        // The boxes start ticked, so one click takes "Deze B.app" out of the choice.
        dialog.checkBoxes()[1]->click();
        EXPECT_EQ(dialog.chosenCopies(), (QStringList { a, c }));
        dialog.removeButton()->click();
    });
    EXPECT_FALSE(present(a));
    EXPECT_TRUE(present(b));
    EXPECT_FALSE(present(c));
    EXPECT_TRUE(present(runningCopy));
    EXPECT_TRUE(alerts.shown.empty()) << "no reminder after REMOVE";
}

TEST_F(RemoveOldVersionsDialogTest, RemoveWithNothingTickedDoesNothing)
{
    const QString a = makeCopy(applications(), u"Deze A.app"_s);
    // Each click unticks a box. REMOVE with an empty choice still counts as an answer, so unlike
    // Cancel it brings no reminder.
    show([](RemoveOldVersionsDialog& dialog) {
        for (QCheckBox* box : dialog.checkBoxes())
            box->click();
        dialog.removeButton()->click();
    });
    EXPECT_TRUE(present(a));
    EXPECT_TRUE(alerts.shown.empty());
}

TEST_F(RemoveOldVersionsDialogTest, CancelAndTheCloseButtonRemoveNothingAndRemind)
{
    const QString a = makeCopy(applications(), u"Deze A.app"_s);
    const std::function<void(RemoveOldVersionsDialog&)> answers[] = {
        [](RemoveOldVersionsDialog& dialog) { dialog.cancelButton()->click(); },
        [](RemoveOldVersionsDialog& dialog) {
            // QDialog treats a close event as a rejection only while it is visible, so it has to
            // be shown first.
            dialog.show();
            QCloseEvent close;
            QCoreApplication::sendEvent(&dialog, &close);
        },
    };
    for (const auto& answer : answers) {
        // Alerts pile up in the list; without clearing it the second round would count two. The
        // copy survives the first answer and so serves for both.
        alerts.shown.clear();
        show(answer);
        EXPECT_TRUE(present(a));
        ASSERT_EQ(alerts.shown.size(), 1u);
        const auto& reminder = alerts.shown.front().alert;
        EXPECT_EQ(reminder.style, shell::AlertStyle::Warning);
        EXPECT_EQ(reminder.messageText, u"Manually remove old Deze versions to prevent permissions issues..."_s);
        EXPECT_EQ(reminder.buttons, QStringList { u"I Understand"_s });
        EXPECT_TRUE(reminder.placedAsModalWindow) << "centred";
    }
}

TEST_F(RemoveOldVersionsDialogTest, ManyCopiesScrollAndALongPathIsShortenedInTheMiddle)
{
    QStringList candidates;
    for (int i = 0; i < 12; ++i)
        candidates.append(u"/Applications/Deze "_s + QString::number(i) + u".app"_s);
    // None of these paths exists: the dialog shows the list as it is given. The 200 letters make
    // this one too long for a row.
    candidates.append(u"/Applications/"_s + QString(200, u'x') + u"/Deze Long.app"_s);
    RemoveOldVersionsDialog dialog(candidates);
    // Sizes and the scroll bar's visibility mean something only once the dialog has been shown and
    // laid out.
    dialog.show();
    auto* scroll = dialog.findChild<QScrollArea*>(u"oldCopies"_s);
    ASSERT_NE(scroll, nullptr);
    EXPECT_GT(scroll->widget()->height(), scroll->viewport()->height());
    EXPECT_TRUE(scroll->verticalScrollBar()->isVisible());
    bool elided = false;
    // The label is found by its tooltip, which keeps the full path. Its text must have an ellipsis
    // and still end in the bundle's name. Without such a label `elided` stays false and the test
    // fails.
    for (QLabel* label : scroll->widget()->findChildren<QLabel*>())
        if (label->toolTip() == candidates.back())
            elided = label->text().contains(u"…"_s) && label->text().endsWith(u"Deze Long.app"_s);
    EXPECT_TRUE(elided);
}

} // namespace
} // namespace deze::install
