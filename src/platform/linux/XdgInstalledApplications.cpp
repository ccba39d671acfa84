#include "platform/linux/XdgInstalledApplications.h"

#include "platform/linux/DesktopEntries.h"

using namespace Qt::StringLiterals;

namespace deze::native {

XdgInstalledApplications::XdgInstalledApplications(QStringList folders, QString messagesLocale)
    : folders_(std::move(folders)), localeKeys_(localeKeys(messagesLocale))
{ }

QList<platform::InstalledApplication> XdgInstalledApplications::scan()
{
    // A fresh reader each time: nothing is shared between the threads that may scan.
    DesktopEntries entries(folders_, localeKeys_);
    QList<platform::InstalledApplication> found;
    for (const DesktopEntry& entry : entries.all()) {
        if (entry.noDisplay || entry.name.isEmpty())
            continue;
        found.append({ .path = entry.path, .name = entry.name });
    }
    return found;
}

QString XdgInstalledApplications::messagesLocale(const QProcessEnvironment& environment)
{
    for (const auto* variable : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const QString value = environment.value(QString::fromLatin1(variable));
        if (!value.isEmpty())
            return value;
    }
    return {};
}

QStringList XdgInstalledApplications::localeKeys(const QString& messagesLocale)
{
    // lang_COUNTRY.ENCODING@MODIFIER; the encoding plays no part.
    QString rest = messagesLocale;
    QString modifier;
    if (const auto at = rest.indexOf(u'@'); at >= 0) {
        modifier = rest.mid(at + 1);
        rest.truncate(at);
    }
    if (const auto dot = rest.indexOf(u'.'); dot >= 0)
        rest.truncate(dot);
    QString lang = rest;
    QString country;
    if (const auto underscore = rest.indexOf(u'_'); underscore >= 0) {
        lang = rest.left(underscore);
        country = rest.mid(underscore + 1);
    }
    if (lang.isEmpty() || lang == u"C"_s || lang == u"POSIX"_s)
        return {};
    QStringList keys;
    if (!country.isEmpty() && !modifier.isEmpty())
        keys.append(lang + u'_' + country + u'@' + modifier);
    if (!country.isEmpty())
        keys.append(lang + u'_' + country);
    if (!modifier.isEmpty())
        keys.append(lang + u'@' + modifier);
    keys.append(lang);
    return keys;
}

} // namespace deze::native
