#pragma once

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/linux/FileDefaults.h"
#include "support/Printers.h"
#include "support/SimFixture.h"

#include <memory>

namespace deze::test {

// A model on the simulated desktop, with its user defaults in memory.
class ModelFixture : public SimFixture {
protected:
    sim::MemoryDefaults::Domain& domain()
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }
    AppModel& model()
    {
        if (!model_)
            model_ = std::make_unique<AppModel>(platform());
        return *model_;
    }
    void resetModel() { model_.reset(); }
    void runDue() { sim.clock.runDue(); }
    // Writes to the file wait for a second without changes.
    void letWritesSettle() { sim.clock.advanceSeconds(1.0); }

    std::unique_ptr<AppModel> model_;
};

// A model whose user defaults are a real preferences file in the temporary home.
class FileModelFixture : public ::testing::Test {
protected:
    TempHome home;
    sim::SimPlatform sim { home.path() };
    QString folder = home.configHome() + QStringLiteral("/deze");
    std::unique_ptr<native::FileDefaults> defaults = std::make_unique<native::FileDefaults>(folder);
    std::unique_ptr<platform::Platform> bundle;
    std::unique_ptr<AppModel> model;

    platform::DefaultsDomain& domain()
    {
        return defaults->domain(QString::fromLatin1(build::bundleIdentifier));
    }

    AppModel& open()
    {
        bundle = std::make_unique<platform::Platform>(
            sim.platform().withDefaults(*defaults));
        model = std::make_unique<AppModel>(*bundle);
        return *model;
    }
    // Closes the model and the file and opens both again from disk.
    AppModel& reopen()
    {
        model.reset();
        bundle.reset();
        defaults = std::make_unique<native::FileDefaults>(folder);
        return open();
    }
};

} // namespace deze::test
