/*
 * Serializes an event, appends a length-prefixed gesture record built from the same event's
 * fields, and has the platform turn the bytes back into an event. dockSwipeEvent() drives this,
 * dockSwipeGestureRecord() lays out the record through put(), and fixedPoint16() converts its
 * fractional values. The clock is read only for an event without a timestamp.
 */
#include "tracking/accessibility/DockSwipe.h"

#include "platform/Clock.h"

#include <QtEndian>

#include <chrono>
#include <cmath>
#include <limits>

namespace deze::tracking {

namespace {

// Appends exactly sizeof(T) bytes, little-endian on any host. The type given at each call
// therefore fixes the record's layout, with no padding between fields.
template<typename T> void put(QByteArray& out, T value)
{
    T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof(T));
}

} // namespace

// Scales by 65536 and cuts off the fraction: 1.5 becomes 98304.
std::int32_t DockSwipe::fixedPoint16(double x)
{
    if (std::isnan(x))
        return 0;
    // Beyond ±2^47 the product leaves the 64-bit range: clamp before converting.
    constexpr double limit = 140737488355327.0; // 2^47 - 1
    const double clamped = std::clamp(x, -limit, limit);
    const auto wide = static_cast<std::int64_t>(clamped * 65536.0);
    auto low = static_cast<std::int32_t>(
        static_cast<std::uint32_t>(static_cast<std::uint64_t>(wide) & 0xffffffffu));
    // 0.00001 scales to about 0.66 and is cut to 0; it becomes 1, and -0.00001 becomes -1, so the
    // direction survives.
    if (low == 0 && x != 0.0)
        low = x > 0 ? 1 : -1;
    return low;
}

QByteArray DockSwipe::dockSwipeGestureRecord(const platform::SyntheticEvent& event)
{
    const std::int64_t f115 = event.integerField(115);
    const std::int64_t f123 = event.integerField(123);
    const double f124 = event.doubleField(124);
    const double f125 = event.doubleField(125);
    const double f126 = event.doubleField(126);
    const double f129 = event.doubleField(129);
    const double f130 = event.doubleField(130);
    const std::int64_t f132 = event.integerField(132);
    // The extended form adds seven 4-byte fields, growing the record from 68 to 96 bytes.
    const bool extended = f132 == 4 || f129 != 0.0 || f130 != 0.0;

    std::uint64_t timestamp = event.timestamp;
    if (timestamp == 0)
        timestamp = static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(clock_.monotonicNow().time_since_epoch())
                .count());

    QByteArray r;
    put<std::uint64_t>(r, timestamp);
    put<std::uint64_t>(r, 0);
    put<std::uint32_t>(r, 0);
    put<std::uint32_t>(r, 0);
    put<std::uint32_t>(r, extended ? 2 : 1);
    put<std::uint32_t>(r, 40);
    put<std::uint32_t>(r, 23);
    // Puts the low byte of f132 on top: 4 gives 0x04000000.
    put<std::uint32_t>(r, static_cast<std::uint32_t>(static_cast<std::uint64_t>(f132) << 24));
    put<std::uint32_t>(r, 0);
    put<std::int32_t>(r, fixedPoint16(f125));
    put<std::int32_t>(r, fixedPoint16(f126));
    put<std::uint32_t>(r, 0);
    put<std::uint32_t>(r, static_cast<std::uint32_t>(f115));
    put<std::uint16_t>(r, static_cast<std::uint16_t>(f123));
    put<std::uint16_t>(r, 3);
    put<std::int32_t>(r, fixedPoint16(f124));
    if (extended) {
        put<std::uint32_t>(r, 28);
        put<std::uint32_t>(r, 9);
        put<std::uint32_t>(r, 0);
        put<std::uint32_t>(r, 1);
        put<std::int32_t>(r, fixedPoint16(f129));
        put<std::int32_t>(r, fixedPoint16(f130));
        put<std::uint32_t>(r, 0);
    }
    return r;
}

std::optional<platform::SyntheticEvent> DockSwipe::dockSwipeEvent(const platform::SyntheticEvent& event)
{
    return dockSwipeEvent(event.toData(), event);
}

// Accepts only data that starts with the bytes 0, 0, 0, 2 and otherwise returns nothing. The data
// is a copy, so appending leaves the caller's bytes alone.
std::optional<platform::SyntheticEvent> DockSwipe::dockSwipeEvent(
    QByteArray data, const platform::SyntheticEvent& event)
{
    if (data.size() < 4 || data[0] != 0 || data[1] != 0 || data[2] != 0 || data[3] != 2)
        return std::nullopt;
    const QByteArray record = dockSwipeGestureRecord(event);
    const auto n = static_cast<std::uint32_t>(record.size());
    // The length is written high byte first, unlike the record's own fields: 68 gives 0x00, 0x44.
    data.append(static_cast<char>((n >> 8) & 0xff));
    data.append(static_cast<char>(n & 0xff));
    data.append(static_cast<char>(0x10));
    data.append(static_cast<char>(0x6D));
    data.append(record);
    return input_.createEventFromData(data);
}

} // namespace deze::tracking
