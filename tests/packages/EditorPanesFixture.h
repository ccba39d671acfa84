#pragma once

#include "EditorFixture.h"

#include "packages/editor/EditorViewState.h"
#include "support/PictureChecks.h"

#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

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
};

} // namespace deze::packages::test
