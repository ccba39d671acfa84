#pragma once

#include "platform/InstalledApplications.h"

#include <QProcessEnvironment>
#include <QStringList>

namespace deze::native {

// The desktop entries of type Application in the XDG application folders, most important folder
// first: one per desktop-file id (the first folder's entry wins, and a hidden one there hides the
// id), without those marked NoDisplay, named by the Name of the user's language.
class XdgInstalledApplications final : public platform::InstalledApplications {
public:
    // `messagesLocale` as LC_MESSAGES spells it ("de_AT.UTF-8@euro"); empty for the plain names.
    XdgInstalledApplications(QStringList folders, QString messagesLocale);

    QList<platform::InstalledApplication> scan() override;

    // The locale of messages: LC_ALL, else LC_MESSAGES, else LANG.
    static QString messagesLocale(const QProcessEnvironment& environment);
    // The Name keys to try, best first, as the desktop entry rules match a locale:
    // lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
    static QStringList localeKeys(const QString& messagesLocale);

private:
    QStringList folders_;
    QStringList localeKeys_;
};

} // namespace deze::native
