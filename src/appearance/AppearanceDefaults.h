#pragma once

namespace deze {
class AppModel;
}

namespace deze::appearance {

// The launch-time seeding of the appearance: the built-in application colours on a first start
// (the model installs them as it reads its settings; this records that it happened), and no live
// tab colour carried over.
void seedAppearanceDefaults(AppModel& model);

// The stored settings back to the program's defaults, as a preset apply and Restore Defaults
// start from: the tilt settings, the keys that views once read straight from the user defaults,
// and every setting that save-all writes (the user's own lists aside). The model and the domain
// agree afterwards; the save-all write waits for the model's next write.
void resetAppearanceDefaults(AppModel& model);

// Every tilt setting leaves the user defaults, so each reads its default again: off, left,
// 10 degrees, every area taking part.
void resetTiltIconsSettings(AppModel& model);

} // namespace deze::appearance
