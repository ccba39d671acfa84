#pragma once

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The launch-time seeding of the appearance: the built-in application colours on a first start
// (the model installs them as it reads its settings; this records that it happened), and no live
// tab colour carried over.
void seedAppearanceDefaults(AppModel& model);

} // namespace deze::appearance
