#pragma once

#include <QString>
#include <QUuid>

namespace deze::platform {
class DefaultsDomain;
class Processes;
} // namespace deze::platform

namespace deze::startmenu {

// The commands ticked to run as administrator, and the run itself: the text goes to the system's
// privilege prompt (polkit's pkexec, which shows the command) as one argument of its own, never
// spliced into another script, and runs in the user's home folder. No password is asked for or
// kept here.
class CommandAdministrator {
public:
    CommandAdministrator(platform::DefaultsDomain& defaults, platform::Processes& processes, QString home,
        QString pkexec = QStringLiteral("pkexec"));

    bool isAdminCommand(const QUuid& id) const;
    // Keeps the ticked ids in ascending order.
    void setAdminCommand(bool admin, const QUuid& id);

    // Starts the text and returns at once; a failure to start is not reported. Scripts for other
    // applications have no privileged runner here: they run nothing.
    void runAsAdministrator(bool isAppleScript, const QString& text);

    // The argument list handed to pkexec for a shell text.
    static QStringList administratorArguments(const QString& home, const QString& text);

private:
    platform::DefaultsDomain& defaults_;
    platform::Processes& processes_;
    QString home_;
    QString pkexec_;
};

} // namespace deze::startmenu
