#pragma once

#include <QByteArray>
#include <QString>

#include <expected>

namespace deze::platform::PropertyList {

// What a property list may hold before any tree is built from it. libplist builds and frees its
// trees recursively, and its binary reader copies an object for every reference to it: a file of
// a few kilobytes could nest deeper than the stack or name one object 2^40 times.
struct ShapeLimits {
    int deepestNesting = 512; // containers inside containers, the top one being the first
    qint64 mostNodes = 1'000'000; // every value, counted once for each reference to it
    qint64 nodesPerByte = 64; // the same, in proportion to the input's size
};

// The nesting and the number of values the bytes would unfold into, checked by a scan that builds
// nothing; fails with a short reason. Bytes that are no property list at all may pass: the parser
// refuses them.
std::expected<void, QString> checkShape(const QByteArray& bytes, const ShapeLimits& limits = {});

} // namespace deze::platform::PropertyList
