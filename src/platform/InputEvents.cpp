/*
 * Stores synthetic events as a flat run of bytes and reads them back. Writing and reading go
 * through the same sequence of fields, so a change to the order or width of one must be made in
 * the other. Reading stops with nothing at the first value that is cut short or not accepted, so a
 * caller never gets a half-filled event.
 */
#include "platform/InputEvents.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace deze::platform {

std::int64_t SyntheticEvent::integerField(int field) const
{
    // A lookup by find leaves the map as it is, and an absent field reads the same as one stored
    // as 0.
    auto it = integerFields.find(field);
    return it == integerFields.end() ? 0 : it->second;
}

double SyntheticEvent::doubleField(int field) const
{
    auto it = doubleFields.find(field);
    return it == doubleFields.end() ? 0.0 : it->second;
}

namespace {
constexpr char kHeader[] = { 0, 0, 0, 2, 'D', 'Z', 'E', 'V' };
constexpr qsizetype kHeaderSize = sizeof(kHeader);

template<class T> void put(QByteArray& out, T value)
{
    // A fixed byte order makes the data the same on every host.
    const T le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), sizeof(T));
}

class Reader {
public:
    explicit Reader(const QByteArray& data, qsizetype at) : data_(data), at_(at) { }
    template<class T> bool get(T& value)
    {
        // On failure neither `value` nor the position changes.
        if (at_ + static_cast<qsizetype>(sizeof(T)) > data_.size())
            return false;
        T le;
        // Values follow each other without padding, so they may be unaligned and are copied out,
        // not read through a cast pointer.
        std::memcpy(&le, data_.constData() + at_, sizeof(T));
        value = qFromLittleEndian(le);
        at_ += sizeof(T);
        return true;
    }
    qsizetype position() const { return at_; }

private:
    // Held by reference: the byte array must outlive the reader.
    const QByteArray& data_;
    qsizetype at_;
};
} // namespace

QByteArray SyntheticEvent::toData() const
{
    // An event without fields or payload takes 31 bytes: 8 of header, 1 + 2 + 8 + 8 for the fixed
    // values and 2 for each of the two counts. Each map entry adds 12.
    QByteArray out(kHeader, kHeaderSize);
    put<std::uint8_t>(out, static_cast<std::uint8_t>(type));
    put<std::uint16_t>(out, keyCode);
    put<std::uint64_t>(out, flags);
    put<std::uint64_t>(out, timestamp);
    put<std::uint16_t>(out, static_cast<std::uint16_t>(integerFields.size()));
    for (const auto& [field, value] : integerFields) {
        put<std::int32_t>(out, field);
        put<std::int64_t>(out, value);
    }
    put<std::uint16_t>(out, static_cast<std::uint16_t>(doubleFields.size()));
    for (const auto& [field, value] : doubleFields) {
        put<std::int32_t>(out, field);
        // The bit pattern is stored, so a double comes back exactly, negative zero included.
        put<std::uint64_t>(out, std::bit_cast<std::uint64_t>(value));
    }
    out.append(payload);
    return out;
}

std::optional<SyntheticEvent> SyntheticEvent::fromData(const QByteArray& data)
{
    if (data.size() < kHeaderSize || std::memcmp(data.constData(), kHeader, kHeaderSize) != 0)
        return std::nullopt;
    Reader in(data, kHeaderSize);
    SyntheticEvent event;
    std::uint8_t type = 0;
    std::uint16_t count = 0;
    if (!in.get(type) || !in.get(event.keyCode) || !in.get(event.flags) || !in.get(event.timestamp))
        return std::nullopt;
    // Checked before the cast, so `type` only ever holds one of the three enumerators.
    if (type != 0 && type != 10 && type != 11)
        return std::nullopt;
    event.type = static_cast<Type>(type);
    if (!in.get(count))
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        std::int32_t field = 0;
        std::int64_t value = 0;
        if (!in.get(field) || !in.get(value))
            return std::nullopt;
        // If a field number occurs twice, the later value wins.
        event.integerFields[field] = value;
    }
    if (!in.get(count))
        return std::nullopt;
    for (int i = 0; i < count; ++i) {
        std::int32_t field = 0;
        std::uint64_t bits = 0;
        if (!in.get(field) || !in.get(bits))
            return std::nullopt;
        event.doubleFields[field] = std::bit_cast<double>(bits);
    }
    event.payload = data.mid(in.position());
    return event;
}

} // namespace deze::platform
