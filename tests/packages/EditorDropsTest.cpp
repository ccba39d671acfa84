/*
 * Sends file drops through the editor's handlers and through the widget that receives drag events.
 * A handler answers at once whether it takes the drop and does the work on a later turn of the
 * event loop, so the tests check the document both before and after nextTurn(). Between the two
 * the document may be disposed or destroyed, and the waiting work must then do nothing.
 */
#include "EditorFixture.h"

#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorDrops.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

// The caller owns the data and has to keep it while an event uses it, since a drag event holds
// only a pointer to it.
std::unique_ptr<QMimeData> urls(const QList<QUrl>& list)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setUrls(list);
    return mime;
}

// Sets plain text and no list of URLs, so even the path of a real file is no file drop in this
// form.
std::unique_ptr<QMimeData> text(const QString& value)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setText(value);
    return mime;
}

void nextTurn()
{
    QCoreApplication::processEvents();
}

TEST_F(EditorTest, OnlyLocalFilesDropAndEachBundleIsAddedOnTheNextTurn)
{
    const QString one = installApplication(u"org.one"_s, u"One"_s);
    const QString two = installApplication(u"org.two"_s, u"Two"_s);
    EXPECT_FALSE(handleFileDrop(document(), *text(one)));
    EXPECT_FALSE(handleFileDrop(document(), *urls({ QUrl(u"https://example.com/One.desktop"_s) })));

    // One local file is enough for the drop to be taken; the web address among them is passed
    // over.
    ASSERT_TRUE(handleFileDrop(document(),
        *urls({ QUrl(u"https://example.com/x"_s), QUrl::fromLocalFile(one), QUrl::fromLocalFile(two) })));
    EXPECT_TRUE(document().applications().isEmpty());
    nextTurn();
    EXPECT_TRUE(document().applications().contains(u"One"_s));
    EXPECT_TRUE(document().applications().contains(u"Two"_s));
}

TEST_F(EditorTest, AnImageDropNeedsASelectionAndTheLastFileStays)
{
    const QString red = writeImage(u"img/red.png"_s, solidImage(16, 16, Qt::red));
    const QString blue = writeImage(u"img/blue.png"_s, solidImage(16, 16, Qt::blue));
    document().addIdentity(u"App"_s, u"org.app"_s);
    // Adding an entry also selects it, so the selection has to be cleared to get a drop without a
    // target.
    document().setSelectedName(std::nullopt);
    EXPECT_FALSE(handleIconDrop(document(), *urls({ QUrl::fromLocalFile(red) })));
    nextTurn();
    EXPECT_FALSE(document().hasImage(u"App"_s));

    document().setSelectedName(u"App"_s);
    EXPECT_FALSE(handleIconDrop(document(), *text(red)));
    ASSERT_TRUE(handleIconDrop(document(), *urls({ QUrl::fromLocalFile(red), QUrl::fromLocalFile(blue) })));
    EXPECT_FALSE(document().hasImage(u"App"_s));
    nextTurn();
    ASSERT_TRUE(document().hasImage(u"App"_s));
    // Both files were handed over, red first; the blue pixel shows that the later one replaced it.
    EXPECT_EQ(document().previewImage(u"App"_s)->pixelColor(8, 8), QColor(Qt::blue));
}

TEST_F(EditorTest, ADropLandingAfterDisposeOrTheDocumentsEndIsIgnored)
{
    const QString one = installApplication(u"org.one"_s, u"One"_s);
    ASSERT_TRUE(handleFileDrop(document(), *urls({ QUrl::fromLocalFile(one) })));
    // The drop was already taken, and its work is still waiting when the document is disposed.
    document().dispose();
    nextTurn();
    EXPECT_TRUE(document().applications().isEmpty());

    // The next call of document() makes a new one, which is not disposed and takes the drop again.
    document_.reset();
    ASSERT_TRUE(handleFileDrop(document(), *urls({ QUrl::fromLocalFile(one) })));
    document_.reset();
    // The document is gone by now. There is nothing left to compare, so the check is that the
    // waiting work runs out without touching it.
    nextTurn();
}

// The drop target as the editor and the image area use it, fed the events a drag sends.
TEST_F(EditorTest, TheDropTargetLightsForFilesOnlyAndHandsOverWhatTheDragCarried)
{
    const QString one = installApplication(u"org.one"_s, u"One"_s);
    EditorViewState state;
    QWidget place;
    QStringList dropped;
    new EditorDropTarget(place, state, EditorDropHover::icon, sim.draggedFiles, [&](const QStringList& files) {
        dropped = files;
        return true;
    });
    // Reports whether the target accepted the drag, which the hover light has to agree with.
    const auto enter = [&](const QMimeData& mime) {
        QDragEnterEvent event(QPoint(1, 1), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&place, &event);
        return event.isAccepted();
    };

    const auto words = text(u"hello"_s);
    EXPECT_FALSE(enter(*words));
    EXPECT_FALSE(state.iconDropHover());
    const auto web = urls({ QUrl(u"https://example.com/"_s) });
    EXPECT_FALSE(enter(*web));
    EXPECT_FALSE(state.iconDropHover());

    const auto file = urls({ QUrl::fromLocalFile(one) });
    EXPECT_TRUE(enter(*file));
    EXPECT_TRUE(state.iconDropHover());
    // The target was made for the icon area, so the light for the whole editor stays off.
    EXPECT_FALSE(state.dropHover());
    QDropEvent drop(QPointF(1, 1), Qt::CopyAction, file.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&place, &drop);
    EXPECT_TRUE(drop.isAccepted());
    // The drop ends the drag, so the light has to go out without a leave event.
    EXPECT_FALSE(state.iconDropHover());
    EXPECT_EQ(dropped, QStringList { one });
}

} // namespace
} // namespace deze::packages::test
