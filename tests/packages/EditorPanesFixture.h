#pragma once

#include "EditorFixture.h"

#include "packages/editor/EditorViewState.h"

#include <QCoreApplication>
#include <QDir>
#include <QWidget>

namespace deze::packages::test {

// The editor's document and the view's own state, as the panes of the editor take them.
class EditorPanesTest : public EditorTest {
protected:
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
};

} // namespace deze::packages::test
