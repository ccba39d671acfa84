/*
 * Renders the installer's checklist, quit prompt, old-versions dialog and method menu to PNG
 * files, checking a few sizes and bounds on the way. The two alerts are first asked through the
 * scripted alert helper, and the alert it recorded is then shown in an AlertDialog for the
 * picture. The other two views are built directly and grabbed.
 */
#include "install/InstallerPrompts.h"
#include "install/PermissionOnboarding.h"
#include "install/UninstallChecklistFixture.h"
#include "install/views/InstallationOptionsTarget.h"
#include "install/views/RemoveOldVersionsDialog.h"
#include "shell/views/AlertDialog.h"

#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::install {
namespace {

// Pictures of the installer's dialogs for people to look at, with what each must show.
class InstallerViewsArtifactsTest : public UninstallChecklistFixture {
protected:
    static void save(QWidget& widget, const QString& name)
    {
        // QPixmap::save does not create directories, so the path is made first; mkpath also
        // succeeds when it already exists.
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        widget.grab().save(QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name);
    }
};

TEST_F(InstallerViewsArtifactsTest, TheChecklistTheDialogAndTheMethodMenu)
{
    // The checklist as the alert helper shows it.
    alerts.answer(shell::alertSecondButton);
    (void)checklist.showUninstallChecklist();
    // Stops the test here, because front() on an empty list is undefined.
    ASSERT_EQ(alerts.shown.size(), 1u);
    shell::AlertDialog checklistDialog(alerts.shown.front().alert);
    checklistDialog.show();
    EXPECT_GE(checklistDialog.width(), 468);
    save(checklistDialog, u"uninstall-checklist.png"_s);

    alerts.answer(shell::alertFirstButton);
    (void)InstallerPrompts(alerts, requests, checklist).confirmQuitInstaller();
    shell::AlertDialog quitDialog(alerts.shown.back().alert);
    quitDialog.show();
    save(quitDialog, u"installer-quit-prompt.png"_s);

    RemoveOldVersionsDialog dialog({ applications() + u"/Deze 2.app"_s, applications() + u"/Deze Beta.app"_s,
        applications() + u"/Deze Old.app"_s });
    dialog.show();
    EXPECT_EQ(dialog.size(), QSize(610, 410));
    // geometry() is relative to the button's parent, so this comparison means something only while
    // both buttons are direct children of the dialog.
    for (QWidget* child : { static_cast<QWidget*>(dialog.cancelButton()), static_cast<QWidget*>(dialog.removeButton()) })
        EXPECT_TRUE(dialog.rect().contains(child->geometry())) << child->geometry().y();
    save(dialog, u"remove-old-versions.png"_s);

    // The window outlives the target, as the installation window does.
    QWidget window;
    PermissionOnboarding onboarding(model, false);
    InstallationOptionsTarget target(copies, onboarding);
    auto* column = new QVBoxLayout(&window);
    // The layout belongs to the window, so adding these widgets makes them the window's children.
    column->addWidget(target.popup());
    column->addWidget(target.explanation());
    target.fixExplanationHeight(285);
    window.show();
    save(window, u"install-method.png"_s);
    // popup() returns at once, unlike exec(), so the open menu can be grabbed and then hidden.
    target.menu()->popup(window.mapToGlobal(QPoint(0, 0)));
    save(*target.menu(), u"install-method-menu-open.png"_s);
    target.menu()->hide();
}

} // namespace
} // namespace deze::install
