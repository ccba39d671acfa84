// The package editor's view, its Manifest JSON tab and Apps & Icons list, and the controller that
// owns the document for the Settings window's packager tab.
#include "EditorFixture.h"

#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "model/AppModel.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/views/AppsIconsList.h"
#include "packages/editor/views/DezePackageEditorController.h"
#include "packages/editor/views/DezePackageEditorView.h"
#include "packages/editor/views/ManifestJsonTab.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// The program's pictures of the theme slots, none of them set.
class NoThemeImages final : public CurrentThemeImages {
public:
    std::optional<QImage> themeIconImage(const QString&) override { return std::nullopt; }
    QImage startButtonDisplayImage() override { return {}; }
    QImage pivoSwitcherIconImage() override { return {}; }
    QImage showDesktopIconImage() override { return {}; }
    QImage screenshotIconImage() override { return {}; }
    std::optional<QImage> customButtonIconImage() override { return std::nullopt; }
};

class EditorViewTest : public EditorTest {
protected:
    DezePackageEditorView::Services viewServices()
    {
        return { .alerts = alerts,
            .requests = requests,
            .scheduler = platform().scheduler,
            .workspace = platform().workspace,
            .paths = platform().paths,
            .draggedFiles = platform().draggedFiles,
            .colorPicker = colorPicker,
            .iconPicker = iconPicker,
            .themeImages = themeImages,
            .applications = applicationIndex,
            .header = {} };
    }
    std::unique_ptr<DezePackageEditorView> makeView(std::shared_ptr<DezePackageDocument> doc)
    {
        return std::make_unique<DezePackageEditorView>(viewServices(), model(), std::move(doc));
    }
    std::shared_ptr<DezePackageDocument> newDocument()
    {
        return std::make_shared<DezePackageDocument>(documentServices());
    }
    DezePackageEditorController::Services controllerServices()
    {
        return { .makeDocument =
                     [this](AppModel&) {
                         ++documentsMade;
                         return std::make_unique<DezePackageDocument>(documentServices());
                     },
            .makeView = [this](AppModel&, std::shared_ptr<DezePackageDocument> doc,
                            QWidget* parent) -> QWidget* {
                auto* view = new DezePackageEditorView(viewServices(), model(), std::move(doc), parent);
                return view;
            },
            .scheduler = platform().scheduler };
    }
    void runDue() { sim.clock.runDue(); }

    appearance::TabSystemColorPicker colorPicker;
    appearance::CroppedImageChooser images { dialogs, QDir::tempPath() };
    appearance::DezeNotificationBadgeIconPicker iconPicker { alerts, images };
    NoThemeImages themeImages;
    int documentsMade = 0;
};

// --- the tabs ---

TEST_F(EditorViewTest, TheManifestJsonTabOpensOnTextMadeFromTheFieldsAndRevertsTyping)
{
    auto doc = newDocument();
    auto view = makeView(doc);
    view->show();
    ASSERT_TRUE(doc->applications().contains(DezePackageDocument::ownApplicationKey))
        << "the editor never opens on an empty document";

    // A typed pack name reaches the text only when the tab is entered.
    doc->setName(u"Typed Pack"_s);
    EXPECT_FALSE(doc->jsonText().contains(u"Typed Pack"_s));
    view->showManifestJson();
    EXPECT_EQ(view->state().tab(), 1);
    EXPECT_TRUE(doc->jsonText().contains(u"\"folder\": \"Typed Pack\""_s)) << doc->jsonText().toStdString();
    const QString generated = doc->jsonText();
    QPlainTextEdit* editor = view->jsonTab()->editor();
    EXPECT_EQ(editor->toPlainText(), generated);
    EXPECT_TRUE(editor->isVisibleTo(view.get()));

    // Typing writes the text alone; the fields stay.
    const auto fields = doc->applications();
    editor->setPlainText(u"{ \"folder\": \"Half typed"_s);
    EXPECT_EQ(doc->jsonText(), u"{ \"folder\": \"Half typed"_s);
    EXPECT_EQ(doc->applications(), fields);
    EXPECT_EQ(doc->name(), u"Typed Pack"_s);

    view->jsonTab()->revertButton()->click();
    EXPECT_EQ(doc->jsonText(), generated);
    EXPECT_EQ(editor->toPlainText(), generated);
    EXPECT_EQ(doc->applications(), fields);
    EXPECT_TRUE(alerts.shown.empty()) << "Revert asks nothing";

    // Typed text that was not applied is gone when the tab is entered again.
    editor->setPlainText(u"not json"_s);
    view->showAppsAndIcons();
    EXPECT_EQ(view->state().tab(), 0);
    EXPECT_EQ(doc->jsonText(), u"not json"_s) << "leaving keeps the typed text";
    view->showManifestJson();
    EXPECT_EQ(doc->jsonText(), generated);

    // Invalid text is reported only by Apply JSON, and stays as typed.
    editor->setPlainText(u"not json"_s);
    view->jsonTab()->applyButton()->click();
    EXPECT_EQ(doc->jsonText(), u"not json"_s);
    EXPECT_TRUE(doc->status().startsWith(u"Error: "_s)) << doc->status().toStdString();
    EXPECT_EQ(doc->applications(), fields);
}

TEST_F(EditorViewTest, TheListShowsTheOwnEntriesFirstAndCountsEveryEntry)
{
    auto doc = newDocument();
    doc->startBlankPackage();
    doc->addIdentity(u"Alpha"_s, u"org.alpha.Viewer"_s);
    doc->addIdentity(u"Beta"_s, u"com.example.Beta"_s);
    doc->addIdentity(u"Gamma Mail"_s, u"org.gamma.mail"_s);
    auto view = makeView(doc);
    AppsIconsList& list = *view->appsIconsList();
    const QStringList fixed = QStringList { u"Preview Image"_s } + AppsIconsList::themeRowTitles();
    const QString own = DezePackageDocument::ownApplicationKey;

    struct Case {
        QString search;
        QStringList applications;
    };
    const Case cases[] = {
        { u""_s, { own, u"Alpha"_s, u"Beta"_s, u"Gamma Mail"_s } },
        // A bundle identifier in any case; the name need not hold it.
        { u"EXAMPLE"_s, { own, u"Beta"_s } },
        { u"a"_s, { own, u"Alpha"_s, u"Beta"_s, u"Gamma Mail"_s } },
        // One space is not trimmed: only names with a space.
        { u" "_s, { own, u"Gamma Mail"_s } },
        // Nothing matches: the program's own entry stays, first, and the fixed rows are whole.
        { u"zzz"_s, { own } },
        // The own entry matching the search is not shown twice.
        { u"deze"_s, { own } },
    };
    for (const Case& c : cases) {
        list.searchField()->setText(c.search);
        EXPECT_EQ(view->state().search(), c.search);
        EXPECT_EQ(list.rowValues(), fixed + c.applications) << c.search.toStdString();
        EXPECT_EQ(list.countLabel()->text(), u"Applications (4)"_s) << "the count ignores the search";
    }
}

TEST_F(EditorViewTest, ARowSelectsItsValueAndAHiddenSelectionStays)
{
    auto doc = newDocument();
    doc->startBlankPackage();
    doc->addIdentity(u"Beta"_s, u"com.example.Beta"_s);
    auto view = makeView(doc);
    QListWidget& rows = *view->appsIconsList()->rows();
    const auto rowOf = [&](const QString& value) -> QListWidgetItem* {
        for (int i = 0; i < rows.count(); ++i)
            if (rows.item(i)->text() == value && rows.item(i)->flags().testFlag(Qt::ItemIsSelectable))
                return rows.item(i);
        return nullptr;
    };
    for (const QString& value : { u"Preview Image"_s, u"Custom Button"_s, u"Beta"_s }) {
        ASSERT_TRUE(rowOf(value)) << value.toStdString();
        rows.setCurrentItem(rowOf(value));
        EXPECT_EQ(doc->selectedName(), value);
        EXPECT_EQ(view->state().newName(), value) << "the identity search starts from the selection";
    }
    view->state().setSearch(u"nothing like it"_s);
    EXPECT_EQ(doc->selectedName(), u"Beta"_s);
    EXPECT_FALSE(rowOf(u"Beta"_s));
    view->state().setSearch({});
    ASSERT_TRUE(rowOf(u"Beta"_s));
    EXPECT_TRUE(rowOf(u"Beta"_s)->isSelected());
    // A new document count shows at once.
    doc->addIdentity(u"Delta"_s, u"org.delta"_s);
    EXPECT_EQ(view->appsIconsList()->countLabel()->text(), u"Applications (3)"_s);
}

// The bar previews the selected entry's colour while the Apps & Icons tab shows it and no sheet
// is up; the view's handlers keep it current.
TEST_F(EditorViewTest, TheSelectedEntrysColourIsPreviewedWhileTheEditorShowsIt)
{
    auto doc = newDocument();
    auto view = makeView(doc);
    view->show();
    doc->addIdentity(u"Beta"_s, u"com.example.Beta"_s);
    doc->setSelectedName(u"Beta"_s);
    EXPECT_FALSE(model().packageEditorPreviewColorName());
    doc->setSelectedColor(QColor(0, 0xC0, 0));
    EXPECT_EQ(model().packageEditorPreviewColorName(), u"Custom:#00C000"_s);
    view->showManifestJson();
    EXPECT_FALSE(model().packageEditorPreviewColorName());
    view->showAppsAndIcons();
    EXPECT_EQ(model().packageEditorPreviewColorName(), u"Custom:#00C000"_s);
    view->state().setShowingWebsiteSearch(true);
    EXPECT_FALSE(model().packageEditorPreviewColorName());
    view->state().setShowingWebsiteSearch(false);
    EXPECT_EQ(model().packageEditorPreviewColorName(), u"Custom:#00C000"_s);
    doc->setSelectedName(u"Custom Button"_s);
    EXPECT_FALSE(model().packageEditorPreviewColorName());
    doc->setSelectedName(u"Beta"_s);
    EXPECT_EQ(model().packageEditorPreviewColorName(), u"Custom:#00C000"_s);
    view->hide();
    EXPECT_FALSE(model().packageEditorPreviewColorName()) << "leaving the editor clears it";
}

TEST_F(EditorViewTest, ApplyNowStartsOnTheTurnAfterTheClick)
{
    auto doc = newDocument();
    auto view = makeView(doc);
    view->show();
    alerts.answer(shell::alertFirstButton);
    view->appsIconsList()->applyNowButton()->click();
    EXPECT_TRUE(alerts.shown.empty() && imported.isEmpty()) << "nothing before the click has been handled";
    runDue();
    EXPECT_FALSE(alerts.shown.empty() && imported.isEmpty()) << doc->status().toStdString();
}

TEST_F(EditorViewTest, TheSheetsFollowTheirFlagsAndClosingTheStoreSheetCancelsItsSearch)
{
    auto doc = newDocument();
    auto view = makeView(doc);
    view->show();
    view->state().setShowingStoreSearch(true);
    QDialog* store = view->storeSearchSheet();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->windowModality(), Qt::WindowModal);
    doc->searchStore(u"Mail"_s);
    EXPECT_TRUE(doc->isSearchingStore());
    // Closed by the window (Escape, the title bar): the flag goes off and the search stops.
    store->reject();
    EXPECT_FALSE(view->state().showingStoreSearch());
    EXPECT_FALSE(doc->isSearchingStore());
    EXPECT_FALSE(view->storeSearchSheet());

    view->state().setShowingWebsiteSearch(true);
    ASSERT_TRUE(view->websiteSearchSheet());
    view->state().setShowingWebsiteSearch(false);
    EXPECT_FALSE(view->websiteSearchSheet());
    view->state().setShowingAppChooser(true);
    QDialog* chooser = view->appChooserSheet();
    ASSERT_NE(chooser, nullptr);
    EXPECT_EQ(chooser->size(), QSize(650, 560));
}

TEST_F(EditorViewTest, CloseHidesTheSettingsWindowOnlyAfterTheDiscard)
{
    auto doc = newDocument();
    auto view = makeView(doc);
    view->show();
    doc->addIdentity(u"Beta"_s, u"com.example.Beta"_s);
    model().set(state::packageEditorPreviewColorName, u"Custom:#112233"_s);

    alerts.answer(shell::alertSecondButton);
    view->closeEditor();
    EXPECT_EQ(requests.settingsClosed, 0);
    EXPECT_TRUE(doc->applications().contains(u"Beta"_s)) << "Cancel leaves everything as it was";
    EXPECT_EQ(model().packageEditorPreviewColorName(), u"Custom:#112233"_s);

    alerts.answer(shell::alertFirstButton);
    view->closeEditor();
    EXPECT_EQ(requests.settingsClosed, 1);
    EXPECT_FALSE(doc->applications().contains(u"Beta"_s));
    EXPECT_EQ(doc->status(), u"Editor cleared. No package saved or applied."_s);
    EXPECT_FALSE(model().packageEditorPreviewColorName());
}

// --- the controller ---

TEST_F(EditorViewTest, AHiddenSettingsWindowGetsAnEmptyViewAndNoDocument)
{
    DezePackageEditorController controller(controllerServices());
    QWidget parent;
    QWidget* view = controller.editorView(model(), &parent);
    EXPECT_FALSE(qobject_cast<DezePackageEditorView*>(view));
    EXPECT_FALSE(controller.document());
    EXPECT_FALSE(controller.observesTermination());
    runDue();
    EXPECT_FALSE(model().packageEditorWindowVisible());
    EXPECT_EQ(documentsMade, 0);
}

TEST_F(EditorViewTest, TwoViewsShareOneDocumentAndAFreshOneFollowsClosing)
{
    model().set(state::settingsWindowVisible, true);
    DezePackageEditorController controller(controllerServices());
    QWidget parent;
    controller.editorView(model(), &parent);
    EXPECT_FALSE(model().packageEditorWindowVisible()) << "not while the view is being built";
    controller.editorView(model(), &parent);
    EXPECT_EQ(documentsMade, 1);
    EXPECT_TRUE(controller.observesTermination());
    runDue();
    EXPECT_TRUE(model().packageEditorWindowVisible());

    DezePackageDocument* first = controller.document();
    first->addIdentity(u"Beta"_s, u"com.example.Beta"_s);
    first->setStatus(u"edited"_s);
    model().set(state::packageEditorPreviewColorName, u"Custom:#112233"_s);
    controller.closeEditor();
    EXPECT_FALSE(controller.document());
    EXPECT_FALSE(controller.observesTermination());
    EXPECT_FALSE(model().packageEditorWindowVisible());
    EXPECT_FALSE(model().packageEditorPreviewColorName());
    // The views made so far still hold it, disposed.
    EXPECT_TRUE(first->isDisposed());

    controller.editorView(model(), &parent);
    ASSERT_TRUE(controller.document());
    EXPECT_EQ(documentsMade, 2);
    EXPECT_EQ(controller.document()->status(), DezePackageDocument::initialStatus);
    EXPECT_FALSE(controller.document()->applications().contains(u"Beta"_s));
}

TEST_F(EditorViewTest, ClosingWithoutADocumentChangesNothing)
{
    DezePackageEditorController controller(controllerServices());
    model().set(state::packageEditorPreviewColorName, u"Custom:#112233"_s);
    model().set(state::packageEditorWindowVisible, true);
    int closed = 0;
    QObject::connect(&controller, &DezePackageEditorController::editorClosed, [&] { ++closed; });
    controller.closeEditor();
    EXPECT_EQ(model().packageEditorPreviewColorName(), u"Custom:#112233"_s);
    EXPECT_TRUE(model().packageEditorWindowVisible());
    EXPECT_EQ(closed, 0);
}

TEST_F(EditorViewTest, TerminationDisposesTheDocumentOnce)
{
    model().set(state::settingsWindowVisible, true);
    DezePackageEditorController controller(controllerServices());
    QWidget parent;
    controller.editorView(model(), &parent);
    DezePackageDocument* doc = controller.document();
    ASSERT_TRUE(doc);
    int cleared = 0;
    QObject::connect(doc, &DezePackageDocument::applicationsChanged, [&] { ++cleared; });
    doc->addIdentity(u"Beta"_s, u"com.example.Beta"_s);
    cleared = 0;
    controller.applicationWillTerminate();
    EXPECT_TRUE(doc->isDisposed());
    EXPECT_EQ(cleared, 1);
    controller.applicationWillTerminate();
    EXPECT_EQ(cleared, 1) << "disposal happens once";
    EXPECT_EQ(controller.document(), doc) << "the program is ending: the fields stay";
}

TEST_F(EditorViewTest, ThePackagerTabTakesTheEditorWhenTheWindowShowsAndLetsItGoOnClosing)
{
    DezePackageEditorController controller(controllerServices());
    QWidget parent;
    QWidget* tab = controller.makeTab(model(), &parent);
    EXPECT_FALSE(tab->findChild<DezePackageEditorView*>()) << "the window is built before it is shown";
    EXPECT_EQ(documentsMade, 0);
    model().set(state::settingsWindowVisible, true);
    QPointer<DezePackageEditorView> first = tab->findChild<DezePackageEditorView*>();
    ASSERT_TRUE(first);
    EXPECT_EQ(documentsMade, 1);

    // Hidden and shown again within one turn: the old view goes, a fresh document comes.
    controller.closeEditor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(first);
    QPointer<DezePackageEditorView> second = tab->findChild<DezePackageEditorView*>();
    ASSERT_TRUE(second);
    EXPECT_EQ(documentsMade, 2);
    EXPECT_EQ(&second->document(), controller.document());

    model().set(state::settingsWindowVisible, false);
    controller.closeEditor();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tab->findChild<DezePackageEditorView*>());
    EXPECT_EQ(documentsMade, 2);
}

} // namespace
} // namespace deze::packages::test
