#include "platform/linux/EarlyFontConfiguration.h"

#include <fontconfig/fontconfig.h>

namespace deze::native {

// Loading is safe beside Qt's own first call: fontconfig keeps one configuration, and a second
// loader that finds one already set drops its own.
EarlyFontConfiguration::EarlyFontConfiguration() : loader_([] { FcInit(); })
{ }

} // namespace deze::native
