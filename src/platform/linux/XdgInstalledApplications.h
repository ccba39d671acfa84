#pragma once

#include "platform/InstalledApplications.h"

#include <QProcessEnvironment>
#include <QStringList>

#include <memory>

class QFileSystemWatcher;
class QTimer;

namespace deze::native {

// The desktop entries of type Application in the XDG application folders, most important folder
// first: one per desktop-file id (the first folder's entry wins, and a hidden one there hides the
// id), without those marked NoDisplay, named by the Name of the user's language.
class XdgInstalledApplications final : public platform::InstalledApplications {
public:
    // `messagesLocale` as LC_MESSAGES spells it ("de_AT.UTF-8@euro"); empty for the plain names.
    XdgInstalledApplications(QStringList folders, QString messagesLocale);
    ~XdgInstalledApplications() override;

    QList<platform::InstalledApplication> scan() override;
    // Holds copies of the folders and the locale's keys.
    Scan scanner() override;
    // The "x-scheme-handler/" types of every entry's MimeType, NoDisplay entries too:
    // a handler may well stay out of the menus.
    QStringList declaredURLSchemes() override;
    // Each folder and its subfolders (a missing folder by the folder above it), told a moment
    // after the last change of a burst, as a package manager writes many files.
    void watch(std::function<void()> changed) override;
    static constexpr int settleMilliseconds = 250;

    // The locale of messages: LC_ALL, else LC_MESSAGES, else LANG.
    static QString messagesLocale(const QProcessEnvironment& environment);
    // The Name keys to try, best first, as the desktop entry rules match a locale:
    // lang_COUNTRY@MODIFIER, lang_COUNTRY, lang@MODIFIER, lang.
    static QStringList localeKeys(const QString& messagesLocale);

private:
    void watchFolders();

    QStringList folders_;
    QStringList localeKeys_;
    std::function<void()> changed_;
    std::unique_ptr<QFileSystemWatcher> watcher_;
    std::unique_ptr<QTimer> settle_;
};

} // namespace deze::native
