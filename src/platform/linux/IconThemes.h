#pragma once

#include <QIcon>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace deze::native {

// Icons by the names desktop entries give them, looked up the freedesktop way: the user's icon
// theme and the themes it inherits, then hicolor, then the plain folders of unthemed icons
// (pixmaps). Qt's icon loader does the theme walk; this decides what it walks, because without a
// desktop's platform theme Qt knows no theme but hicolor and every name found only in a desktop
// theme (Adwaita, Breeze) stays blank.
//
//   IconThemes::apply(IconThemes::setupFor(QProcessEnvironment::systemEnvironment(), QIcon::themeName()));
//   const QIcon icon = IconThemes::icon(entry.icon);
//
// Main thread (Qt's icon loader is process-wide).
class IconThemes {
public:
    struct Setup {
        QStringList themeSearchPaths; // folders holding theme folders, most important first
        QString themeName;
        QString fallbackThemeName; // always hicolor
        QStringList fallbackSearchPaths; // folders of unthemed icons
        friend bool operator==(const Setup&, const Setup&) = default;
    };

    // What to look in for this environment. `currentTheme` is the theme Qt has now: a desktop's
    // platform theme knows the user's choice, so anything but an empty name or hicolor is kept.
    // Otherwise the theme the user chose for GTK or KDE in their configuration files, else
    // Adwaita (GTK's own default) when it is installed, else hicolor.
    static Setup setupFor(const QProcessEnvironment& environment, const QString& currentTheme);
    // Hands the setup to Qt's icon loader.
    static void apply(const Setup& setup);

    // An absolute path is that file; a name goes through the theme chain, a name that carries an
    // image extension is tried without it as well, and last the fallback folders are searched for
    // the file itself. Null when nothing has it.
    static QIcon icon(const QString& name);

private:
    static QString configuredTheme(const QProcessEnvironment& environment);
};

} // namespace deze::native
