#include "taskbar/magnification/MagnificationOptionsCache.h"

namespace deze {

const MagnificationOptions& MagnificationOptionsCache::read(const QString& text)
{
    // The returned reference points at the one kept value, so the next differing text overwrites
    // what it shows.
    if (text_ && *text_ == text)
        return value_;
    ++decodes_;
    text_ = text;
    value_ = MagnificationOptions::fromText(text);
    return value_;
}

} // namespace deze
