#pragma once

// The normalisers a setting's line in the table names (clamps, allowed sets, colour forms).

#include "model/SettingTypes.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

namespace deze {

// Normalisers: given a value and the setting's default, the value the store may hold. Each runs
// where a setting is read and where it is written.
namespace norm {

inline constexpr struct None {
    template<typename T> T operator()(T v, const T&) const { return v; }
} none;

template<typename N> struct Clamp {
    N low, high;
    template<typename T> T operator()(T v, const T&) const
    {
        return std::clamp(v, static_cast<T>(low), static_cast<T>(high));
    }
};
template<typename N> constexpr Clamp<N> clamp(N low, N high)
{
    return { low, high };
}
inline constexpr Clamp<double> unit { 0.0, 1.0 };

template<typename N> struct AtLeast {
    N low;
    template<typename T> T operator()(T v, const T&) const { return std::max(v, static_cast<T>(low)); }
};
template<typename N> constexpr AtLeast<N> atLeast(N low)
{
    return { low };
}

// A text that may not be empty: an empty one is the default.
inline constexpr struct NonEmpty {
    QString operator()(QString v, const QString& fallback) const { return v.isEmpty() ? fallback : v; }
} nonEmpty;

// A text from a fixed list; anything else becomes the default.
struct OneOf {
    std::initializer_list<const char*> allowed;
    QString operator()(QString v, const QString& fallback) const
    {
        for (const char* a : allowed) {
            // The allowed texts are UTF-8 ("Ⓞ", "𝙤" among them).
            if (v == QString::fromUtf8(a))
                return v;
        }
        return fallback;
    }
};
inline OneOf oneOf(std::initializer_list<const char*> allowed)
{
    return { allowed };
}

inline constexpr struct Sorted {
    QStringList operator()(QStringList v, const QStringList&) const
    {
        v.sort();
        return v;
    }
} sorted;

inline constexpr struct SortedIgnoringCase {
    QStringList operator()(QStringList v, const QStringList&) const;
} sortedIgnoringCase;

struct FirstN {
    qsizetype n;
    QStringList operator()(QStringList v, const QStringList&) const
    {
        if (v.size() > n)
            v.resize(n);
        return v;
    }
};
constexpr FirstN firstN(qsizetype n)
{
    return { n };
}

// "Custom:#RRGGBB" kept in upper case (a bare "#RRGGBB" gains the prefix); anything else is the
// default colour.
inline constexpr struct HighlightColor {
    QString operator()(const QString& v, const QString& fallback) const;
} highlightColor;

// "#RRGGBB" in upper case, "#000000" for anything unreadable.
inline constexpr struct TextColorHex {
    QString operator()(const QString& v, const QString& fallback) const;
} textColorHex;

// Application colours: each value in its canonical custom form; unreadable entries dropped.
inline constexpr struct ColorTable {
    StringMap operator()(StringMap v, const StringMap&) const;
} colorTable;

// The locations older versions wrote, read as today's names.
inline constexpr struct TaskbarLocation {
    QString operator()(const QString& v, const QString&) const;
} taskbarLocation;

// The bounds every setting of a kind keeps, before its own normaliser: no setting has a use for a
// number beyond what a screen shows or a wait of hours, nor for a text longer than a path, and
// readers size rectangles and buffers from them. Out of bounds is the default (or, for an entry of
// a list, dropped), never a cut text.
namespace bounds {
inline constexpr double largestNumber = 10'000.0;
inline constexpr int largestInteger = 1'000'000;
inline constexpr qsizetype longestText = 4096;
inline constexpr qsizetype mostEntries = 10'000;
} // namespace bounds

inline double bounded(double v, double fallback)
{
    if (!std::isfinite(v))
        return fallback;
    return std::clamp(v, -bounds::largestNumber, bounds::largestNumber);
}
inline int bounded(int v, int)
{
    return std::clamp(v, -bounds::largestInteger, bounds::largestInteger);
}
inline QString bounded(QString v, const QString& fallback)
{
    return v.size() > bounds::longestText ? fallback : v;
}
QStringList bounded(QStringList v, const QStringList& fallback);
StringSet bounded(StringSet v, const StringSet& fallback);
StringMap bounded(StringMap v, const StringMap& fallback);
// Records have codecs of their own that read only what fits.
template<typename T> T bounded(T v, const T&)
{
    return v;
}

} // namespace norm

// The canonical form of a stored application or highlight colour; nothing when unreadable.
std::optional<QString> normalizedCustomColor(const QString& text);
QString normalizedTextColorHex(const QString& text);

} // namespace deze
