#include "platform/linux/LinuxScripting.h"
#include "support/TempHome.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

TEST(LinuxScriptingTrash, CountsAndEmptiesTheFreedesktopTrash)
{
    TempHome home;
    const QString root = home.path() + u"/Trash"_s;
    QDir().mkpath(root + u"/files/folder"_s);
    QDir().mkpath(root + u"/info"_s);
    QFile(root + u"/files/a.txt"_s).open(QIODevice::WriteOnly);
    QFile(root + u"/info/a.txt.trashinfo"_s).open(QIODevice::WriteOnly);
    QFile(root + u"/info/folder.trashinfo"_s).open(QIODevice::WriteOnly);
    EXPECT_EQ(native::LinuxScripting::trashItemCount(root), 2);
    EXPECT_TRUE(native::LinuxScripting::emptyTrash(root));
    EXPECT_EQ(native::LinuxScripting::trashItemCount(root), 0);
    EXPECT_TRUE(QDir(root + u"/info"_s).isEmpty());
    EXPECT_EQ(native::LinuxScripting::tellBody(u"tell application id \"x\"\n    make new window\nend tell"_s),
        u"make new window"_s);
    EXPECT_TRUE(native::LinuxScripting::tellBody(u"do shell script \"x\""_s).isEmpty());
}

} // namespace
} // namespace deze::test
