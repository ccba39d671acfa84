/*
 * Turns a stored version into display text, either "Unknown" or a version starting with "v".
 */
#include "app/VersionText.h"

#include "BuildConfig.h"

namespace deze::app {

QString displayVersionText(const QString& shortVersion)
{
    QString text = shortVersion.trimmed();
    if (text.isEmpty())
        return QStringLiteral("Unknown");
    const QString product = QString::fromLatin1(build::displayName);
    // "Deze 0.1.0" becomes "0.1.0" here and "v0.1.0" at the end.
    if (text.startsWith(product, Qt::CaseInsensitive))
        text = text.mid(product.size()).trimmed();
    // Empty again when the text was only the product name.
    if (text.isEmpty())
        return QStringLiteral("Unknown");
    // An existing "v" is not doubled.
    if (text == QStringLiteral("Unknown") || text.startsWith(u'v'))
        return text;
    return u'v' + text;
}

QString displayVersionText()
{
    return displayVersionText(QString::fromLatin1(build::version));
}

QString nameAndVersionText()
{
    return QString::fromLatin1(build::displayName) + u' ' + displayVersionText();
}

} // namespace deze::app
