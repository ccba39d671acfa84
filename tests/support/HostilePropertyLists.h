#pragma once

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace deze::test {

// Property lists no writer makes, built byte by byte: nested deeper than any stack holds, or
// naming one object so often that a reader that copies every reference unfolds it without end.

// An XML list of `depth` arrays, one inside the other.
inline QByteArray deeplyNestedXml(int depth)
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    text.reserve(text.size() + depth * 15 + 20);
    for (int i = 0; i < depth; ++i)
        text += "<array>";
    for (int i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>\n";
}

// A binary list ("bplist00") of the objects given, each the bytes of one object whose references
// are `refSize` bytes wide; the last object is the top one.
inline QByteArray binaryPropertyList(const std::vector<QByteArray>& objects, int refSize)
{
    QByteArray out = "bplist00";
    std::vector<std::uint64_t> offsets;
    for (const QByteArray& object : objects) {
        offsets.push_back(std::uint64_t(out.size()));
        out += object;
    }
    const std::uint64_t table = std::uint64_t(out.size());
    constexpr int offsetSize = 8;
    const auto put = [&](std::uint64_t value, int size) {
        for (int k = size - 1; k >= 0; --k)
            out += char((value >> (8 * k)) & 0xFF);
    };
    for (const std::uint64_t offset : offsets)
        put(offset, offsetSize);
    out += QByteArray(6, '\0');
    out += char(offsetSize);
    out += char(refSize);
    put(objects.size(), 8);
    put(objects.size() - 1, 8);
    put(table, 8);
    return out;
}

// An array object of the references given.
inline QByteArray binaryArray(const std::vector<std::uint64_t>& references, int refSize)
{
    QByteArray object;
    if (references.size() < 15) {
        object += char(0xA0 | int(references.size()));
    } else {
        object += char(0xAF);
        object += char(0x13);
        for (int k = 7; k >= 0; --k)
            object += char((std::uint64_t(references.size()) >> (8 * k)) & 0xFF);
    }
    for (const std::uint64_t ref : references)
        for (int k = refSize - 1; k >= 0; --k)
            object += char((ref >> (8 * k)) & 0xFF);
    return object;
}

// `depth` arrays, each holding the one before.
inline QByteArray deeplyNestedBinary(int depth)
{
    std::vector<QByteArray> objects { binaryArray({}, 4) };
    for (int i = 1; i < depth; ++i)
        objects.push_back(binaryArray({ std::uint64_t(i - 1) }, 4));
    return binaryPropertyList(objects, 4);
}

// `levels` arrays, each naming the one before twice: 2^levels values once unfolded.
inline QByteArray sharedReferencesBinary(int levels)
{
    std::vector<QByteArray> objects { binaryArray({}, 2) };
    for (int i = 1; i <= levels; ++i)
        objects.push_back(binaryArray({ std::uint64_t(i - 1), std::uint64_t(i - 1) }, 2));
    return binaryPropertyList(objects, 2);
}

} // namespace deze::test
