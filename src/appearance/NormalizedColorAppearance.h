#pragma once

#include "model/AppearanceRecords.h"

namespace deze::appearance {

// The appearance as it leaves in a package: each highlight "Custom:#RRGGBB" (upper case) when it
// is "#RRGGBB" or "Custom:#RRGGBB", else "Default"; opacities and transparencies within 0 to 1;
// everything else as it was.
DezeColorAppearance normalizedColorAppearance(const DezeColorAppearance& appearance);

} // namespace deze::appearance
