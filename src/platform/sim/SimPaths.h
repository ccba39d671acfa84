/*
 * Builds each path by appending a fixed suffix to one root, so a test with a temporary root gets
 * folders apart from the real user's. The paths are only text: nothing here creates a folder or
 * checks that it exists.
 */
#pragma once

#include "platform/Paths.h"

namespace deze::sim {

// Every folder under one root, laid out like a freedesktop home.
class SimPaths final : public platform::Paths {
public:
    // The suffixes begin with a slash, so give the root without a trailing one: "/tmp/t" makes
    // preferences() "/tmp/t/.config/deze".
    explicit SimPaths(QString root) : root_(std::move(root)) { }

    QString home() const override { return root_; }
    QString applicationSupport() const override { return root_ + QStringLiteral("/.local/share/deze"); }
    QString preferences() const override { return root_ + QStringLiteral("/.config/deze"); }
    QString caches() const override { return root_ + QStringLiteral("/.cache/deze"); }
    QString state() const override { return root_ + QStringLiteral("/.local/state/deze"); }
    QString desktop() const override { return root_ + QStringLiteral("/Desktop"); }
    QString documents() const override { return root_ + QStringLiteral("/Documents"); }
    QString downloads() const override { return root_ + QStringLiteral("/Downloads"); }
    QString pictures() const override { return root_ + QStringLiteral("/Pictures"); }
    QString temporary() const override { return root_ + QStringLiteral("/tmp"); }
    QString runtime() const override { return root_ + QStringLiteral("/run"); }
    QString userApplications() const override { return root_ + QStringLiteral("/.local/share/applications"); }
    QString applications() const override { return root_ + QStringLiteral("/Applications"); }
    QStringList applicationFolders() const override
    {
        // The user's folder comes first. The others are added exactly as the test gave them,
        // without the root, and applications() is not among them unless listed there.
        return QStringList { userApplications() } + systemApplications;
    }

    // The system's application folders a test sets up, after the user's.
    QStringList systemApplications;

private:
    QString root_;
};

} // namespace deze::sim
