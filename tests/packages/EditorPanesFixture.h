#pragma once

#include "EditorFixture.h"

#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorPaneActions.h"
#include "support/PictureChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

namespace deze::packages::test {

// The editor's document and the view's own state, as the panes of the editor take them, and
// what the panes ask of the view, recorded.
class EditorPanesTest : public EditorTest, protected EditorPaneActions {
protected:
    void openApplicationChooser(bool systemOnly) override { chooserOpenings.append(systemOnly); }
    void openStoreSearch() override { ++storeOpenings; }
    void searchStore() override { searches.append(QStringLiteral("store")); }
    void searchWebsite() override { searches.append(QStringLiteral("website")); }
    void syncPreviewColor() override { ++syncs; }
    std::optional<QImage> themeSlotImage(const QString&) override { return std::nullopt; }
    QStringList filteredNames() override { return document().sortedApplicationKeys(); }

    // Runs what the panes put off to the next event-loop turn.
    static void nextTurn() { QCoreApplication::processEvents(); }
    static QString artifact(const QString& name)
    {
        QDir().mkpath(QStringLiteral(DEZE_TEST_ARTIFACTS));
        return QStringLiteral(DEZE_TEST_ARTIFACTS) + u'/' + name;
    }
    // Saves the picture: every control it shows is whole and drawn on it; the texts it shows.
    static QStringList render(QWidget& widget, QSize size, const QString& name)
    {
        widget.resize(size);
        widget.show();
        nextTurn();
        const QImage picture = widget.grab().toImage();
        EXPECT_TRUE(picture.save(artifact(name)));
        EXPECT_EQ(deze::test::controlsMissingFrom(picture, widget), QStringList()) << name.toStdString();
        return deze::test::textsDrawnOn(picture, widget);
    }

    EditorViewState state;
    int syncs = 0;
    QList<bool> chooserOpenings;
    int storeOpenings = 0;
    QStringList searches;
};

} // namespace deze::packages::test
