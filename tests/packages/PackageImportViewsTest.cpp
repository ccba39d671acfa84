/*
 * Builds small packages, unpacks them with extractPackage() and drives the import dialog, the
 * details panel and the icon pack drop button as real widgets. Child widgets are looked up by
 * object name, so those names are part of what the tests rely on. Screenshots are saved along the
 * way but not compared; the checks are on texts, counts, sizes and visibility. The drop button is
 * sent hand-made drag and drop events, and processEvents() then runs the work it has put off.
 */
#include "ImportFixture.h"

#include "packages/PackageReader.h"
#include "packages/views/DezeIconPackDropButton.h"
#include "packages/views/DezePackageDetailsPanel.h"
#include "packages/views/DezePackageDetailsView.h"
#include "shell/views/AlertDialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// The folder is made on each call; mkpath() also succeeds when it already exists, so no test
// depends on another having run first.
QString artifact(const QString& name)
{
    QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
    return QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name;
}

// Collects the text of each QLabel at any depth, shown or not, so a view can be checked without
// being put on screen. Callers then use contains(), which matches a whole label text, not a part
// of it.
QStringList labelTexts(const QWidget& widget)
{
    QStringList texts;
    for (const auto* label : widget.findChildren<QLabel*>())
        texts.append(label->text());
    return texts;
}

// Gives the views details that went through a package and its unpacking, as in an import, rather
// than a struct filled in by hand.
class PackageImportViewsTest : public ImportTest {
protected:
    DezePackageDetails details(const PackageParts& parts)
    {
        // The counter gives unpacked-1, unpacked-2 and so on, because extractPackage() refuses a
        // folder that already holds something and one test calls details() twice.
        const QString folder = home.path() + u"/unpacked-"_s + QString::number(++unpacked_);
        const auto contents = extractPackage(makePackage(u"Night"_s, parts), folder).value();
        // The last source, the preview renderer, is left null, so no rendered preview can turn up
        // in these tests.
        return makePackageDetails(
            u"Night"_s, folder, contents, PackageDetailsSources { packages.passphrase(), random, {} });
    }
    int unpacked_ = 0;
};

// Both forms of the dialog as the user sees them, saved under build/artifacts/ to be looked at.
TEST_F(PackageImportViewsTest, BothDialogFormsHoldTheirControlsAndInspectWithoutEnding)
{
    for (const bool inLibrary : { false, true }) {
        // The dialog is given `dev` and a callback that writes to `inspected`; both are declared
        // before it so that they are destroyed after it.
        DezeDevControlsCheckbox dev(DezeDevControlsCheckbox::importTitle, true, true, alerts);
        std::vector<std::optional<QRect>> inspected;
        shell::AlertDialog dialog(PackageImport::importDialog(true, true, inLibrary, dev,
            [&](shell::AlertWindow& window) { inspected.push_back(window.frame()); }));
        dialog.show();
        QCoreApplication::processEvents();
        auto* area = dialog.findChild<QWidget*>(u"alertAccessory"_s);
        ASSERT_TRUE(area);
        // The library form is 40 narrower and has one checkbox fewer, but both share the height of
        // 60, so a control added to either has to fit that height.
        EXPECT_EQ(area->size(), QSize(inLibrary ? 300 : 340, 60));
        EXPECT_EQ(area->findChildren<QCheckBox*>().size(), inLibrary ? 2 : 3);
        ASSERT_EQ(dialog.accessoryButtons().size(), 1u);
        QPushButton* inspect = dialog.accessoryButtons()[0];
        EXPECT_EQ(inspect->text(), u"Inspect Details"_s);
        // geometry() is in the parent's coordinates and rect() in the area's own, so the
        // comparison holds as long as the boxes are direct children of the area.
        for (auto* box : area->findChildren<QCheckBox*>())
            EXPECT_TRUE(area->rect().contains(box->geometry())) << box->text().toStdString();
        EXPECT_TRUE(area->rect().contains(inspect->geometry()));
        dialog.grab().save(
            artifact(inLibrary ? u"package-import-library.png"_s : u"package-import-file.png"_s));

        // The dialog was opened with show() and not run to an answer, so click() reaches the
        // callback at once and the response still reads alertClosed afterwards.
        inspect->click();
        ASSERT_EQ(inspected.size(), 1u);
        EXPECT_TRUE(inspected[0]);
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        EXPECT_EQ(dialog.answer().response, shell::alertClosed);
    }
}

TEST_F(PackageImportViewsTest, TheDetailsPanelOfACombinedPackage)
{
    PackageParts parts;
    parts.preset = QVariantMap { { u"taskbarLocation"_s, u"topL"_s }, { u"boldTaskbarText"_s, true },
        { u"groupingMode"_s, u"always"_s },
        { u"lightModeTextColor"_s,
            u"A long value that has to wrap inside its row rather than be cut at the "
            u"panel's edge, so that all of it can be read and copied"_s },
        { u"maximumCachedAppIcons"_s, 200 }, { u"expertSmoothCPU"_s, true } };
    parts.applications = 12;
    parts.themes = { { u"taskbarBackgroundImage"_s, u"bar.png"_s }, { u"dezeIcon"_s, u"deze.png"_s } };
    parts.colors = QMap<QString, QString> { { u"org.example.app01"_s, u"Custom:#AA0000"_s } };
    DezeColorAppearance look;
    look.activeColor = u"Custom:#FFFFFF"_s;
    look.activeOpacity = 0.125;
    look.inactiveColor = u"Default"_s;
    look.inactiveOpacity = 1;
    parts.appearance = look;
    parts.preview = true;
    DezePackageDetails shown = details(parts);
    // Themes are listed before applications, so with two themes at 0 and 1 this is the second
    // application.
    shown.icons[3].image.reset(); // as if its file could not be read

    DezePackageDetailsPanel panel(shown);
    EXPECT_EQ(panel.windowTitle(), u"Package Details — Night"_s);
    // Both sizes are read before show(), when no window system has had a chance to change them.
    EXPECT_EQ(panel.size(), QSize(760, 560));
    EXPECT_EQ(panel.minimumSize(), QSize(620, 420));
    panel.show();
    // The wrapped rows settle their heights over a few layout passes.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    panel.grab().save(artifact(u"package-details-combined.png"_s));
    // The whole list of sections, as scrolling shows it bit by bit.
    if (auto* scroll = panel.findChild<QScrollArea*>(u"detailsScroll"_s))
        scroll->widget()->grab().save(artifact(u"package-details-combined-sections.png"_s));

    // The six preset keys split into 4 settings and 2 DEV controls, and 2 themes plus 12
    // applications make 14 icons, the one without an image included.
    EXPECT_EQ(
        panel.findChild<QLabel*>(u"countsLine"_s)->text(), u"Settings: 4   DEV Controls: 2   Icons: 14"_s);
    EXPECT_TRUE(panel.findChild<QWidget*>(u"sampleIcons"_s));
    EXPECT_TRUE(panel.findChild<QWidget*>(u"packagePreview"_s));
    EXPECT_FALSE(panel.findChild<QWidget*>(u"renderedPreview"_s)) << "no renderer in this build";
    const auto missing = panel.findChildren<QLabel*>(u"missingIcon"_s);
    ASSERT_EQ(missing.size(), 1);
    // The symbol's name is kept as a property on the label, so the placeholder can be told without
    // comparing pixels.
    EXPECT_EQ(missing[0]->property("symbolName").toString(), u"questionmark.square.dashed"_s);
    const QStringList texts = labelTexts(panel);
    EXPECT_TRUE(texts.contains(u"Icon Pack options and colors"_s));
    EXPECT_FALSE(texts.contains(u"No DEV controls in this package."_s));
    for (auto* value : panel.findChildren<QLabel*>(u"detailsValue"_s)) {
        EXPECT_TRUE(value->wordWrap());
        // A bit test rather than equality, since other interaction flags may be set beside mouse
        // selection.
        EXPECT_TRUE(value->textInteractionFlags() & Qt::TextSelectableByMouse);
    }

    // Escape ends it like "Close".
    QTest::keyClick(&panel, Qt::Key_Escape);
    // Ending the panel has to hide it and not delete it: it lives on the stack and is shown a
    // second time below.
    EXPECT_FALSE(panel.isVisible());
    panel.show();
    panel.findChild<QPushButton*>(u"closeButton"_s)->click();
    EXPECT_FALSE(panel.isVisible());
}

TEST_F(PackageImportViewsTest, TheDetailsPanelOfAPresetOnlyPackage)
{
    PackageParts parts;
    parts.preset = QVariantMap { { u"taskbarLocation"_s, u"topL"_s }, { u"boldTaskbarText"_s, true },
        { u"autoHideDelayMS"_s, 250 } };
    // The details are a temporary that is gone after this statement, so the panel must hold for
    // itself whatever it shows later.
    DezePackageDetailsPanel panel(details(parts));
    panel.show();
    QCoreApplication::processEvents();
    panel.grab().save(artifact(u"package-details-preset.png"_s));
    // autoHideDelayMS counts as an ordinary setting, which makes three settings and no DEV
    // control.
    EXPECT_EQ(
        panel.findChild<QLabel*>(u"countsLine"_s)->text(), u"Settings: 3   DEV Controls: 0   Icons: 0"_s);
    EXPECT_FALSE(panel.findChild<QWidget*>(u"sampleIcons"_s));
    const QStringList texts = labelTexts(panel);
    EXPECT_TRUE(texts.contains(u"No DEV controls in this package."_s));
    EXPECT_TRUE(texts.contains(u"No icon pack in this package."_s));
    EXPECT_FALSE(texts.contains(u"No preset in this package."_s));

    // A manifest with colours alone: no icons, but its options.
    PackageParts colours;
    colours.colors = QMap<QString, QString> { { u"org.a"_s, u"Red"_s } };
    // An icon pack without icons reads differently from no icon pack at all: here the manifest
    // exists, so the message is about icons and the options section is still listed.
    DezePackageDetailsView view(details(colours), {});
    EXPECT_TRUE(labelTexts(view).contains(u"No icons in this package."_s));
    EXPECT_TRUE(labelTexts(view).contains(u"Icon Pack options and colors"_s));
    EXPECT_TRUE(labelTexts(view).contains(u"No preset in this package."_s));
}

// --- the drop button ---

class DropButtonTest : public ImportTest {
protected:
    // Sends a drag over the button with these URLs; whether it would be taken.
    bool dragOver(DezeIconPackDropButton& button, const QList<QUrl>& urls)
    {
        QMimeData data;
        data.setUrls(urls);
        QDragEnterEvent enter(
            QPoint(10, 10), Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        // The event starts out refused, so isAccepted() can be true only if a handler took it.
        enter.ignore();
        QCoreApplication::sendEvent(&button, &enter);
        // Copy and move are both offered; a drag taken as a move counts as not taken, since a move
        // may let the source remove its file.
        return enter.isAccepted() && enter.dropAction() == Qt::CopyAction;
    }
    // A drop, after the drag that brings it, as a real one comes.
    bool drop(DezeIconPackDropButton& button, const QList<QUrl>& urls)
    {
        (void)dragOver(button, urls);
        QMimeData data;
        data.setUrls(urls);
        QDropEvent event(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        event.ignore();
        // QApplication passes a drop to the widget that accepted the last drag enter, so without
        // dragOver() before it this event would not reach the button.
        QCoreApplication::sendEvent(&button, &event);
        return event.isAccepted();
    }
};

TEST_F(DropButtonTest, TakesPackagesAndPresetsOnlyWhileItsHostIsShown)
{
    // The host is declared first and so outlives the wrapper that is given a reference to it.
    QWidget hostView;
    DezeIconPackImportButton wrapper(commands, hostView);
    DezeIconPackDropButton& button = *wrapper.button();
    EXPECT_EQ(button.sizeHint(), QSize(72, 72));
    EXPECT_EQ(button.toolTip(), u"Import or drop a .QPAK icon pack, combined package, or .deze preset"_s);
    EXPECT_EQ(button.accessibleName(), u"Import icon pack or taskbar preset"_s);
    const QUrl package = QUrl::fromLocalFile(home.path() + u"/Night.QPAK"_s);

    // Not yet shown: inactive.
    EXPECT_FALSE(button.dropActive);
    EXPECT_FALSE(dragOver(button, { package }));
    // An inactive button has to ignore clicks as well as drags, so no file dialog is opened.
    button.click();
    EXPECT_TRUE(dialogs.opened.empty());

    hostView.show();
    // show() delivers the show event before it returns, so the state can be read without
    // processing events.
    EXPECT_TRUE(button.dropActive);
    EXPECT_TRUE(button.acceptDrops());
    // A real folder with a package's extension: its name alone would pass, so it has to be refused
    // for being a folder.
    QDir().mkpath(home.path() + u"/Folder.qpak"_s);
    // Night.QPAK is not on disk yet and is still taken, so a drag goes by the extension, in either
    // case. One unfit file beside a package refuses the whole drag, and so does a URL that is not
    // local.
    const std::pair<QList<QUrl>, bool> cases[] {
        { { package }, true },
        { { QUrl::fromLocalFile(home.path() + u"/Night.Deze"_s) }, true },
        { { QUrl::fromLocalFile(home.path() + u"/Night.zip"_s) }, false },
        { { QUrl::fromLocalFile(home.path() + u"/Folder"_s) }, false },
        { { QUrl::fromLocalFile(home.path() + u"/Folder.qpak"_s) }, false },
        { { QUrl(u"https://example.com/Night.qpak"_s) }, false },
        { { QUrl::fromLocalFile(home.path() + u"/Night.zip"_s), package }, false },
        { {}, false },
    };
    for (const auto& [urls, taken] : cases)
        EXPECT_EQ(dragOver(button, urls), taken)
            << (urls.isEmpty() ? "none" : urls[0].toString().toStdString());

    // A click opens the panel; a drop imports on a later turn, after the drag.
    button.click();
    EXPECT_EQ(dialogs.opened.size(), 1u);
    // Content that is no archive lets the import get past the question and then fail, giving two
    // alerts in a known order.
    write(home.path() + u"/Night.QPAK"_s, "not a package");
    alerts.answer(shell::alertFirstButton); // Apply
    EXPECT_TRUE(drop(button, { package }));
    // Still empty right after the drop: the import has been put off and runs in the
    // processEvents() below.
    EXPECT_TRUE(alerts.shown.empty());
    QCoreApplication::processEvents();
    ASSERT_EQ(alerts.shown.size(), 2u) << "asked, then refused";
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Settings Transfer Failed"_s);
    EXPECT_FALSE(drop(button, { QUrl::fromLocalFile(home.path() + u"/Night.zip"_s) }));

    // Hidden again: inactive, and a drop taken just before goes nowhere.
    EXPECT_TRUE(drop(button, { package }));
    // The host is hidden between the drop and the turn that would import it, so the pending import
    // has to look at the state again when it runs; the alert count stays at 2.
    hostView.hide();
    EXPECT_FALSE(button.dropActive);
    QCoreApplication::processEvents();
    EXPECT_EQ(alerts.shown.size(), 2u);
    button.click();
    EXPECT_EQ(dialogs.opened.size(), 1u);
}

} // namespace
} // namespace deze::packages::test
