#pragma once

#include <QPointF>
#include <QString>

namespace deze::taskbar {

// How the attention control's badge is turned for the bar's location.
enum class AttentionBadgeTurn { None, FlipVertically, QuarterTurnBack };
AttentionBadgeTurn attentionBadgeTurn(const QString& taskbarLocation);

// Where the badge and the count sit, from the centre of the control (points, y down).
QPointF attentionBadgeOffset(const QString& taskbarLocation, bool compact, const QString& badgeStyle);

// The count over the badge: drawn, laid out but clear (a badge that shows the free mark), or
// absent (no applications, or the free style).
enum class AttentionCount { Absent, Visible, Clear };
AttentionCount attentionCount(int applications, const QString& badgeStyle, bool showsFreeMark);

// A click on the control: the free style opens the badge settings, every other one the list.
enum class AttentionClick { OpenBadgeSettings, ToggleList };
AttentionClick attentionClick(const QString& badgeStyle);

// Whether a badge style shows the free mark: always for "free"; for "custom" only with a loaded
// custom image and the squared FREE emoji as its text.
bool badgeShowsFreeMark(const QString& badgeStyle, bool customImageLoaded, const QString& badgeEmoji);

// The count as the control writes it.
QString attentionCountText(int applications);

} // namespace deze::taskbar
