#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::appearance {

// The names that custom icons and icon packs may use. Names in manifests and packs come from
// other users, so each is checked before it reaches the file system.

// A bare file name (its own last path component), not beginning with ".", no backslash, with
// the extension png, jpg, jpeg, tiff, tif or icns in any case.
bool isPortableIconFileName(const QString& name);
// 1 to 64 ASCII letters, digits, spaces, "_" or "-" after trimming, not "." or ".."; nothing
// otherwise.
std::optional<QString> validatedPackName(const QString& name);
// The image file name of an application's icon: every character that is not a letter, a
// number, a space, "-" or "_" becomes "_", then ".png".
QString iconFileNameForApplication(const QString& appName);
// folder/name when free, else base-1.ext, base-2.ext, … (the first free one).
QString uniqueIconFilePath(const QString& name, const QString& folder);

// The theme slots: the program's own buttons and backgrounds that take custom images.
const QStringList& themeSlots();
// The slots a user may set one by one ("allWindowsIcon" only comes with a pack).
bool isSettableThemeSlot(const QString& slot);
// Background images and the badge are handed out as they are, the others tinted in light mode.
bool isUntintedThemeSlot(const QString& slot);
bool isBackgroundThemeSlot(const QString& slot);

} // namespace deze::appearance
