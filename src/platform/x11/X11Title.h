#pragma once

#include <QString>

namespace deze::x11 {

// What a window title may cost: a client can set megabytes, or one letter under a hundred
// thousand combining marks, and every reader after us (matching, grouping, the text shaping of
// every tab) would pay for it on each change. The backend keeps a bounded form only.
struct X11Title {
    // UTF-16 code units kept of a title, in whole grapheme clusters.
    static constexpr qsizetype maxLength = 256;
    // UTF-16 code units kept of one grapheme cluster: more than the longest emoji sequence; a
    // longer cluster is a flood of marks and keeps its first code points.
    static constexpr qsizetype maxClusterLength = 32;
    // Appended where the length cut the title.
    static constexpr char16_t cutMark = u'\u2026';

    static QString bounded(const QString& title);
};

} // namespace deze::x11
