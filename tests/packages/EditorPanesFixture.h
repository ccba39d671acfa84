#pragma once

#include "EditorFixture.h"

#include "packages/editor/EditorViewState.h"
#include "packages/editor/views/EditorPaneActions.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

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
    static void render(QWidget& widget, QSize size, const QString& name)
    {
        widget.resize(size);
        widget.show();
        nextTurn();
        widget.grab().save(artifact(name));
    }

    EditorViewState state;
    int syncs = 0;
    QList<bool> chooserOpenings;
    int storeOpenings = 0;
    QStringList searches;
};

} // namespace deze::packages::test
