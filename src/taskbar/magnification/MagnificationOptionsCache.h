#pragma once

#include "model/AppearanceRecords.h"

#include <QString>

#include <optional>

namespace deze {

// The options of the stored text ("taskbarMagnificationOptions"), decoded again only when the
// text changes: the buttons read the setting on every magnification update. One entry, the last
// text, held by whoever reads the setting that often.
class MagnificationOptionsCache {
public:
    // The built-in options for an empty or unreadable text.
    const MagnificationOptions& read(const QString& text);
    // How many texts have been decoded so far (the misses).
    int decodeCount() const { return decodes_; }

private:
    std::optional<QString> text_;
    MagnificationOptions value_ = MagnificationOptions::builtIn();
    int decodes_ = 0;
};

} // namespace deze
