/*
 * Supplies the Homebrew model and the command store, built on first use over simulated processes,
 * paths, defaults and clock. A test can therefore prepare files and stored commands before either
 * object exists. Whether brew or the developer tools count as present depends on files the test
 * writes in the temporary home.
 */
#pragma once

#include "support/ScriptedAlerts.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SimFixture.h"
#include "tools/homebrew/DezeBrewCommandStore.h"
#include "tools/homebrew/DezeHomebrew.h"

#include <QFile>

#include <memory>

namespace deze::test {

// The Homebrew manager and the command store on the simulated desktop, with `brew` looked for
// only in the temporary home.
class HomebrewFixture : public SimFixture {
protected:
    ScriptedAlerts alerts;
    ScriptedFileDialogs dialogs;
    QStringList issues;

    // The same domain name is used by every store, so a store built later finds what an earlier
    // one saved, and tests can read the saved bytes directly.
    platform::DefaultsDomain& defaults() { return sim.defaults.domain(QStringLiteral("test.homebrew")); }
    QString brewPlace() const { return home.path() + QStringLiteral("/bin/brew"); }
    QString toolsProbe() const { return home.path() + QStringLiteral("/CommandLineTools/usr/bin/git"); }

    // A `brew` that is an executable file (or, with `executable` false, a plain one).
    void installBrew(bool executable = true)
    {
        const QString path = home.writeFile(QStringLiteral("bin/brew"), "#!/bin/sh\n");
        // The permissions are replaced as a whole, so a second call can turn the same file from
        // plain to executable.
        QFile::setPermissions(path,
            executable ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                       : QFile::ReadOwner | QFile::WriteOwner);
    }

    tools::DezeHomebrew& homebrew()
    {
        if (!homebrew_)
            homebrew_ = std::make_unique<tools::DezeHomebrew>(
                tools::DezeHomebrew::Services { .processes = sim.processes,
                    .paths = sim.paths,
                    .shell = QStringLiteral("/bin/zsh"),
                    .brewCandidates = { brewPlace() },
                    .commandLineToolsProbe = toolsProbe() });
        return *homebrew_;
    }
    tools::DezeBrewCommandStore& store()
    {
        if (!store_)
            store_ = makeStore();
        return *store_;
    }
    std::unique_ptr<tools::DezeBrewCommandStore> makeStore()
    {
        // The issue callback keeps a pointer to the fixture, so a store handed out here must not
        // outlive it.
        return std::make_unique<tools::DezeBrewCommandStore>(
            tools::DezeBrewCommandStore::Services { .defaults = defaults(),
                .paths = sim.paths,
                .clock = sim.clock,
                .alerts = alerts,
                .fileDialogs = dialogs,
                .reportIssue = [this](const QString& message) { issues << message; } });
    }
    // References from earlier store() calls dangle after this. The next call builds a new store
    // from the defaults.
    void dropStore() { store_.reset(); }

private:
    std::unique_ptr<tools::DezeHomebrew> homebrew_;
    std::unique_ptr<tools::DezeBrewCommandStore> store_;
};

} // namespace deze::test
