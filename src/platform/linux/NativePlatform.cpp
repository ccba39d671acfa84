#include "platform/linux/NativePlatform.h"

#include "platform/linux/FileDefaults.h"
#include "platform/linux/QtProcesses.h"
#include "platform/linux/QtScheduler.h"
#include "platform/linux/SystemClock.h"
#include "platform/linux/XdgPaths.h"

namespace deze::native {

struct NativePlatform::Parts {
    SystemClock clock;
    QtScheduler scheduler;
    XdgPaths paths;
    FileDefaults defaults { paths.preferences() };
    QtProcesses processes;
};

NativePlatform::NativePlatform()
    : parts_(std::make_unique<Parts>()),
      platform_(std::make_unique<platform::Platform>(platform::Platform {
          parts_->clock, parts_->scheduler, parts_->paths, parts_->defaults, parts_->processes }))
{ }

NativePlatform::~NativePlatform() = default;

} // namespace deze::native
