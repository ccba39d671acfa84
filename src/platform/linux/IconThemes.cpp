/*
 * Builds an icon lookup setup from environment variables, desktop configuration files and the
 * folders on disk, then installs it in Qt's icon loader. setupFor collects the theme folders
 * first, because a configured theme name counts only if it is found in one of them.
 * configuredTheme supplies that name from the GTK and KDE files through two small text readers.
 * setupFor changes nothing in Qt; apply makes the process-wide change and logs it.
 */
#include "platform/linux/IconThemes.h"

#include "platform/linux/LinuxLog.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QRegularExpression>
#include <QStringTokenizer>

namespace deze::native {

namespace {

const QString hicolor = QStringLiteral("hicolor");

// A variable that is set but empty counts as unset, so it cannot blank out the default.
QString variable(const QProcessEnvironment& environment, const char* name, const QString& fallback)
{
    const QString value = environment.value(QString::fromLatin1(name));
    return value.isEmpty() ? fallback : value;
}

// The XDG data folders, the user's first.
QStringList dataFolders(const QProcessEnvironment& environment)
{
    const QString home = environment.value(QStringLiteral("HOME"));
    QStringList folders { variable(environment, "XDG_DATA_HOME", home + QStringLiteral("/.local/share")) };
    folders += variable(environment, "XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"))
                   .split(QLatin1Char(':'), Qt::SkipEmptyParts);
    return folders;
}

// Cleaning comes before the duplicate test, so "/usr/share/pixmaps/" and "/usr/share/pixmaps"
// count as one folder. A folder that does not exist is dropped.
void appendFolder(QStringList& list, const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    if (!list.contains(clean) && QFileInfo(clean).isDir())
        list.append(clean);
}

bool installed(const QStringList& searchPaths, const QString& theme)
{
    // The name becomes part of a path below, so a slash or a leading dot, as in "../x", is
    // refused.
    if (theme.isEmpty() || theme.contains(QLatin1Char('/')) || theme.startsWith(QLatin1Char('.')))
        return false;
    for (const auto& folder : searchPaths)
        if (QFileInfo::exists(folder + QLatin1Char('/') + theme + QStringLiteral("/index.theme")))
            return true;
    return false;
}

// `key` of `group` in an INI file ("[group]", then "key = value" lines), the last one written,
// read from the file as it is now. QSettings is not used: it keeps a file's old values when the
// file is rewritten within the same second at the same length, as a theme's new name can be.
QString iniValue(const QString& path, QStringView group, QStringView key)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    constexpr qint64 limit = 1024 * 1024; // these files hold a few hundred bytes
    const QString text = QString::fromUtf8(file.read(limit));
    QString value;
    bool inGroup = false;
    // The tokenizer yields views into text, so text must outlive the loop; only the accepted value
    // is copied.
    for (QStringView line : QStringTokenizer(text, u'\n')) {
        line = line.trimmed();
        if (line.isEmpty() || line.startsWith(u';') || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            // A header without its closing bracket ends the current group and opens none, so the
            // keys after it are ignored.
            inGroup = line.endsWith(u']') && line.sliced(1, line.size() - 2).trimmed() == group;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (!inGroup || equals < 0 || line.first(equals).trimmed() != key)
            continue;
        QStringView found = line.sliced(equals + 1).trimmed();
        // The size test matters for a lone quote, which both starts and ends with one and would
        // make the slice length negative.
        if (found.size() >= 2 && found.startsWith(u'"') && found.endsWith(u'"'))
            found = found.sliced(1, found.size() - 2).trimmed();
        value = found.toString();
    }
    return value;
}

// gtk-icon-theme-name = "Name" in a GTK 2 resource file.
QString gtkrcValue(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    // Multiline mode lets ^ and $ match at each line. Unlike iniValue, this takes the first match,
    // and the quotes are optional.
    static const QRegularExpression line(
        QStringLiteral("^\\s*gtk-icon-theme-name\\s*=\\s*\"?([^\"\\n]*)\"?\\s*$"),
        QRegularExpression::MultilineOption);
    const auto match = line.match(QString::fromUtf8(file.read(64 * 1024)));
    return match.hasMatch() ? match.captured(1).trimmed() : QString();
}

} // namespace

// The first file with a non-empty name decides: GTK 4, GTK 3, KDE, then GTK 2. Whether that theme
// is installed is not checked here, so a name that is missing on disk sends setupFor to Adwaita
// and not to the next file.
QString IconThemes::configuredTheme(const QProcessEnvironment& environment)
{
    const QString home = environment.value(QStringLiteral("HOME"));
    const QString config = variable(environment, "XDG_CONFIG_HOME", home + QStringLiteral("/.config"));
    for (const auto& gtk :
        { QStringLiteral("/gtk-4.0/settings.ini"), QStringLiteral("/gtk-3.0/settings.ini") })
        if (const auto name = iniValue(config + gtk, u"Settings", u"gtk-icon-theme-name"); !name.isEmpty())
            return name;
    if (const auto name = iniValue(config + QStringLiteral("/kdeglobals"), u"Icons", u"Theme");
        !name.isEmpty())
        return name;
    return home.isEmpty() ? QString() : gtkrcValue(home + QStringLiteral("/.gtkrc-2.0"));
}

IconThemes::Setup IconThemes::setupFor(const QProcessEnvironment& environment, const QString& currentTheme)
{
    Setup setup;
    const QString home = environment.value(QStringLiteral("HOME"));
    if (!home.isEmpty())
        setup.themeSearchCandidates.append(QDir::cleanPath(home + QStringLiteral("/.icons")));
    const QStringList data = dataFolders(environment);
    for (const auto& folder : data)
        if (const QString icons = QDir::cleanPath(folder + QStringLiteral("/icons"));
            !setup.themeSearchCandidates.contains(icons))
            setup.themeSearchCandidates.append(icons);
    // Filtering keeps the candidates' order, so the user's folders still win over the system's.
    for (const auto& folder : setup.themeSearchCandidates)
        appendFolder(setup.themeSearchPaths, folder);
    for (const auto& folder : data)
        appendFolder(setup.fallbackSearchPaths, folder + QStringLiteral("/pixmaps"));
    // With the default data folders this one is already listed, and appendFolder drops the repeat.
    appendFolder(setup.fallbackSearchPaths, QStringLiteral("/usr/share/pixmaps"));
    setup.fallbackThemeName = hicolor;

    // A theme Qt already has is kept without looking for its index.theme.
    if (!currentTheme.isEmpty() && currentTheme != hicolor) {
        setup.themeName = currentTheme;
    } else if (const auto chosen = configuredTheme(environment); installed(setup.themeSearchPaths, chosen)) {
        setup.themeName = chosen;
    } else if (installed(setup.themeSearchPaths, QStringLiteral("Adwaita"))) {
        setup.themeName = QStringLiteral("Adwaita");
    } else {
        setup.themeName = hicolor;
    }
    return setup;
}

void IconThemes::apply(const Setup& setup)
{
    // Qt's own entries (its resources among them) stay behind ours.
    QStringList search = setup.themeSearchPaths;
    // Qt's list must be read before it is replaced. Paths from an earlier apply are in it too, so
    // they remain, behind the new ones.
    for (const auto& path : QIcon::themeSearchPaths())
        if (!search.contains(path))
            search.append(path);
    QIcon::setThemeSearchPaths(search);
    QIcon::setFallbackSearchPaths(setup.fallbackSearchPaths);
    QIcon::setFallbackThemeName(setup.fallbackThemeName);
    QIcon::setThemeName(setup.themeName);
    const QString loose = setup.fallbackSearchPaths.isEmpty()
        ? QString()
        : QStringLiteral(", then the icons in ") + setup.fallbackSearchPaths.join(u", ");
    qCInfo(lcLinux).noquote() << "icon theme" << setup.themeName << "then" << setup.fallbackThemeName + loose;
}

} // namespace deze::native
