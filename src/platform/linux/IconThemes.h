#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace deze::native {

// Icons by the names desktop entries give them, looked up the freedesktop way: the user's icon
// theme and the themes it inherits, then hicolor, then the plain folders of unthemed icons
// (pixmaps). This decides what is walked, because without a desktop's platform theme Qt knows no
// theme but hicolor and every name found only in a desktop theme (Adwaita, Breeze) stays blank.
//
//   const auto setup = IconThemes::setupFor(QProcessEnvironment::systemEnvironment(), QIcon::themeName());
//   IconThemes::apply(setup);            // Qt's own icon loader (QIcon::fromTheme)
//   XdgIconFiles files { setup };        // the files applications' icon names stand for
//
// Main thread (Qt's icon loader is process-wide).
class IconThemes {
public:
    struct Setup {
        QStringList themeSearchPaths; // folders holding theme folders, most important first
        // The same with the folders that do not exist yet, which a theme installed later makes.
        QStringList themeSearchCandidates;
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

private:
    static QString configuredTheme(const QProcessEnvironment& environment);
};

} // namespace deze::native
