#include "platform/linux/IconThemes.h"
#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using deze::native::IconThemes;
using namespace Qt::Literals::StringLiterals;

namespace {

// A home and a system data folder with a few icon themes: hicolor, Adwaita and a desktop's own
// theme "Desk", each holding an icon the others lack, and a pixmaps folder of unthemed icons.
class IconThemesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(root.isValid());
        theme(u"hicolor"_s, {}, u"only-hicolor"_s, Qt::red);
        theme(u"Adwaita"_s, u"hicolor"_s, u"only-adwaita"_s, Qt::green);
        theme(u"Desk"_s, u"hicolor"_s, u"only-desk"_s, Qt::blue);
        image(sys() + u"/pixmaps/unthemed.png"_s, Qt::yellow);
        environment.insert(u"HOME"_s, root.path() + u"/home"_s);
        environment.insert(u"XDG_CONFIG_HOME"_s, root.path() + u"/home/.config"_s);
        environment.insert(u"XDG_DATA_HOME"_s, root.path() + u"/home/.local/share"_s);
        environment.insert(u"XDG_DATA_DIRS"_s, sys());
    }

    QString sys() const { return root.path() + u"/sys"_s; }
    static void image(const QString& path, QColor colour)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QImage pixels(48, 48, QImage::Format_ARGB32);
        pixels.fill(colour);
        ASSERT_TRUE(pixels.save(path, "PNG"));
    }
    void theme(const QString& name, const QString& inherits, const QString& icon, QColor colour) const
    {
        const QString folder = sys() + u"/icons/"_s + name;
        image(folder + u"/48x48/apps/"_s + icon + u".png"_s, colour);
        QFile index(folder + u"/index.theme"_s);
        ASSERT_TRUE(index.open(QIODevice::WriteOnly));
        index.write("[Icon Theme]\nName=" + name.toUtf8() + "\n");
        if (!inherits.isEmpty())
            index.write("Inherits=" + inherits.toUtf8() + "\n");
        index.write("Directories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
    }
    void config(const QString& relative, const QByteArray& text) const
    {
        const QString path = root.path() + u"/home/.config/"_s + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
    }
    static QColor colourOf(const QIcon& icon)
    {
        return icon.isNull() ? QColor() : icon.pixmap(48).toImage().pixelColor(24, 24);
    }

    QTemporaryDir root;
    QProcessEnvironment environment;
};

TEST_F(IconThemesTest, TheThemeIsTheDesktopsThenTheUsersChoiceThenAdwaitaThenHicolor)
{
    struct Case {
        const char* what;
        QString current; // what Qt's platform theme says
        QString file;
        QByteArray text;
        QString expected;
    };
    const Case cases[] = {
        { "nothing chosen", {}, {}, {}, u"Adwaita"_s },
        { "Qt knows only hicolor", u"hicolor"_s, {}, {}, u"Adwaita"_s },
        { "a desktop's platform theme", u"breeze"_s, u"gtk-3.0/settings.ini"_s,
            "[Settings]\ngtk-icon-theme-name=Desk\n", u"breeze"_s },
        { "GTK 3", {}, u"gtk-3.0/settings.ini"_s, "[Settings]\ngtk-icon-theme-name=Desk\n", u"Desk"_s },
        { "GTK 4", {}, u"gtk-4.0/settings.ini"_s, "[Settings]\ngtk-icon-theme-name = Desk\n", u"Desk"_s },
        { "KDE", {}, u"kdeglobals"_s, "[Icons]\nTheme=Desk\n", u"Desk"_s },
        { "a chosen theme that is not installed", {}, u"gtk-3.0/settings.ini"_s,
            "[Settings]\ngtk-icon-theme-name=Gone\n", u"Adwaita"_s },
        { "a chosen name that climbs out", {}, u"kdeglobals"_s, "[Icons]\nTheme=../sys/icons/Desk\n",
            u"Adwaita"_s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(root.path() + u"/home/.config"_s).removeRecursively();
        if (!c.file.isEmpty())
            config(c.file, c.text);
        const auto setup = IconThemes::setupFor(environment, c.current);
        EXPECT_EQ(setup.themeName, c.expected);
        EXPECT_EQ(setup.fallbackThemeName, u"hicolor"_s);
        EXPECT_EQ(setup.themeSearchPaths, QStringList { sys() + u"/icons"_s });
        EXPECT_EQ(setup.fallbackSearchPaths.value(0), sys() + u"/pixmaps"_s) << "the system's own come after";
    }
    QDir(sys() + u"/icons/Adwaita"_s).removeRecursively();
    EXPECT_EQ(IconThemes::setupFor(environment, {}).themeName, u"hicolor"_s) << "without Adwaita";
}

TEST_F(IconThemesTest, NamesResolveThroughTheChainThenTheUnthemedFolders)
{
    IconThemes::apply(IconThemes::setupFor(environment, {}));
    ASSERT_EQ(QIcon::themeName(), u"Adwaita"_s);
    struct Case {
        QString name;
        QColor expected; // invalid: nothing has it
    };
    const Case cases[] = {
        { u"only-adwaita"_s, Qt::green },
        { u"only-hicolor"_s, Qt::red }, // inherited
        { u"only-adwaita.png"_s, Qt::green }, // an extension some entries carry
        { u"unthemed"_s, Qt::yellow },
        { u"unthemed.png"_s, Qt::yellow },
        { sys() + u"/icons/Desk/48x48/apps/only-desk.png"_s, Qt::blue }, // a path is the file
        { u"only-desk"_s, {} }, // another theme's icon
        { sys() + u"/nowhere.png"_s, {} },
        { u"../sys/pixmaps/unthemed"_s, {} },
        { u"  "_s, {} },
    };
    for (const auto& c : cases)
        EXPECT_EQ(colourOf(IconThemes::icon(c.name)), c.expected) << c.name.toStdString();

    config(u"gtk-3.0/settings.ini"_s, "[Settings]\ngtk-icon-theme-name=Desk\n");
    IconThemes::apply(IconThemes::setupFor(environment, {}));
    EXPECT_EQ(colourOf(IconThemes::icon(u"only-desk"_s)), QColor(Qt::blue));
    EXPECT_EQ(colourOf(IconThemes::icon(u"only-hicolor"_s)), QColor(Qt::red));
}

} // namespace
