#pragma once

#include "platform/Paths.h"

#include <QProcessEnvironment>

namespace deze::native {

// The freedesktop base and user directories, read from the environment given at construction.
class XdgPaths final : public platform::Paths {
public:
    explicit XdgPaths(QProcessEnvironment environment = QProcessEnvironment::systemEnvironment());

    QString home() const override { return home_; }
    QString applicationSupport() const override;
    QString preferences() const override;
    QString caches() const override;
    QString state() const override;
    QString desktop() const override;
    QString documents() const override;
    QString downloads() const override;
    QString pictures() const override;
    QString temporary() const override;
    QString runtime() const override;
    QString userApplications() const override;
    // $HOME/Applications.
    QString applications() const override;
    QStringList applicationFolders() const override;

private:
    QString base(const char* variable, const char* fallbackUnderHome) const;
    // A folder of user-dirs.dirs (its entry naming the home folder itself is ignored).
    QString userDirectory(const QString& key, const QString& fallbackUnderHome) const;

    QProcessEnvironment env_;
    QString home_;
};

} // namespace deze::native
