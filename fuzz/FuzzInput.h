#pragma once

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// What every fuzz target sees: the input as bytes, copied (a reader may keep what it is handed).
inline QByteArray fuzzInput(const std::uint8_t* data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}
