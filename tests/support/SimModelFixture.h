#pragma once

#include "BuildConfig.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"
#include "support/SimFixture.h"

#include <memory>

namespace deze::test {

// The simulated desktop with the program's model on it, made on first use, and the program's
// user defaults.
class SimModelFixture : public SimFixture {
protected:
    platform::DefaultsDomain& defaults()
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier));
    }
    AppModel& model()
    {
        if (!model_)
            model_ = std::make_unique<AppModel>(platform());
        return *model_;
    }

    std::unique_ptr<AppModel> model_;
};

} // namespace deze::test
