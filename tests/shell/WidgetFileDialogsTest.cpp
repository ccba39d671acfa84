#include "shell/views/WidgetFileDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::shell {
namespace {

// The folder the dialog that opens next shows, read as it comes up; it is then cancelled.
class FolderWatch {
public:
    FolderWatch()
    {
        QTimer::singleShot(0, [this] { look(); });
    }
    QString folder;

private:
    void look()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, [this] { look(); });
            return;
        }
        folder = dialog->directory().absolutePath();
        dialog->reject();
    }
};

// A panel that names no folder starts in the home folder, never in the program's working folder.
TEST(WidgetFileDialogs, PanelsStartInTheFolderTheyNameElseTheHomeFolder)
{
    QTemporaryDir elsewhere, named;
    ASSERT_TRUE(elsewhere.isValid() && named.isValid());
    const QString before = QDir::currentPath();
    QDir::setCurrent(elsewhere.path());
    WidgetFileDialogs dialogs;
    const QString home = QDir(QDir::homePath()).absolutePath();
    {
        FolderWatch watch;
        EXPECT_FALSE(dialogs.chooseSaveFile({ .title = u"Export"_s, .suggestedName = u"a.json"_s }));
        EXPECT_EQ(watch.folder, home);
    }
    {
        FolderWatch watch;
        EXPECT_FALSE(dialogs.chooseFiles({ .title = u"Import"_s }));
        EXPECT_EQ(watch.folder, home);
    }
    {
        FolderWatch watch;
        EXPECT_FALSE(dialogs.chooseFiles({ .title = u"Import"_s, .directory = named.path() }));
        EXPECT_EQ(watch.folder, QDir(named.path()).absolutePath());
    }
    QDir::setCurrent(before);
}

} // namespace
} // namespace deze::shell
