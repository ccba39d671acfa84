#include "platform/PropertyListShape.h"

#include <QByteArrayView>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace deze::platform::PropertyList {

namespace {

using namespace Qt::StringLiterals;

const QString tooDeep = u"nested too deeply"_s;
const QString tooMany = u"it unfolds into too many values"_s;
const QString damaged = u"a damaged binary property list"_s;
// libplist aborts the program when it copies a key (or a text) that holds one.
const QString nulCharacter = u"a text holds a NUL character"_s;

// A character reference to U+0000 ("&#0;", "&#x00;"): no XML document may hold one.
bool isNulReference(QByteArrayView text, qsizetype at)
{
    qsizetype i = at + 2;
    const bool hex = i < text.size() && (text[i] == 'x' || text[i] == 'X');
    if (hex)
        ++i;
    const qsizetype digits = i;
    while (i < text.size() && text[i] == '0')
        ++i;
    return i > digits && i < text.size() && text[i] == ';';
}

qint64 mostNodesFor(qsizetype bytes, const ShapeLimits& limits)
{
    return std::min(limits.mostNodes, limits.nodesPerByte * qint64(bytes) + 64);
}

// XML: every element is a value (or a key), and elements nest as the containers do, inside
// <plist> and around the innermost leaf. Comments, CDATA sections, processing instructions and the
// document type are skipped as the XML rules end them; the rest of the text holds no '<'.
std::expected<void, QString> checkXml(QByteArrayView text, const ShapeLimits& limits)
{
    const qsizetype n = text.size();
    if (text.contains('\0'))
        return std::unexpected(nulCharacter);
    for (qsizetype at = text.indexOf("&#"); at >= 0; at = text.indexOf("&#", at + 2))
        if (isNulReference(text, at))
            return std::unexpected(nulCharacter);
    const qint64 mostNodes = mostNodesFor(n, limits);
    const int deepest = limits.deepestNesting + 2;
    int depth = 0;
    qint64 nodes = 0;
    const auto skipPast = [&](qsizetype from, QByteArrayView end) {
        const qsizetype at = text.indexOf(end, from);
        return at < 0 ? n : at + end.size();
    };
    for (qsizetype i = text.indexOf('<'); i >= 0 && i < n; i = text.indexOf('<', i)) {
        const QByteArrayView rest = text.sliced(i);
        if (rest.startsWith("<!--")) {
            i = skipPast(i + 4, "-->");
        } else if (rest.startsWith("<![CDATA[")) {
            i = skipPast(i + 9, "]]>");
        } else if (rest.startsWith("<?")) {
            i = skipPast(i + 2, "?>");
        } else if (rest.startsWith("<!")) {
            // A document type, its internal subset in brackets.
            int brackets = 0;
            for (++i; i < n; ++i) {
                const char c = text[i];
                if (c == '[')
                    ++brackets;
                else if (c == ']')
                    --brackets;
                else if (c == '>' && brackets <= 0)
                    break;
            }
        } else if (rest.startsWith("</")) {
            --depth;
            i = skipPast(i + 2, ">");
        } else {
            // A start tag: its end is the first '>' outside a quoted attribute value.
            char quote = 0;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                const char c = text[j];
                if (quote) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
            }
            if (++nodes > mostNodes)
                return std::unexpected(tooMany);
            if (j < n && text[j - 1] != '/' && ++depth > deepest)
                return std::unexpected(tooDeep);
            i = j;
        }
    }
    return {};
}

// The binary form ("bplist00"): a trailer at the end names the offset table and the top object;
// arrays, sets and dictionaries hold references (indices into the offset table). Every object
// reachable from the top is visited once, depth first on a stack of our own; what it unfolds into
// (each reference counted as the copy libplist makes of it) is kept per object.
class BinaryShape {
public:
    BinaryShape(QByteArrayView bytes, const ShapeLimits& limits)
        : bytes_(bytes), limits_(limits), mostNodes_(mostNodesFor(bytes.size(), limits))
    { }

    std::expected<void, QString> check()
    {
        constexpr qsizetype headerSize = 8, trailerSize = 32;
        const qsizetype n = bytes_.size();
        if (n < headerSize + trailerSize + 1)
            return std::unexpected(damaged);
        const qsizetype trailer = n - trailerSize;
        offsetSize_ = quint8(bytes_[trailer + 6]);
        refSize_ = quint8(bytes_[trailer + 7]);
        const auto count = number(trailer + 8, 8);
        const auto top = number(trailer + 16, 8);
        const auto table = number(trailer + 24, 8);
        if (offsetSize_ < 1 || offsetSize_ > 8 || refSize_ < 1 || refSize_ > 8 || !count || !top || !table)
            return std::unexpected(damaged);
        if (*count == 0 || *count > quint64(n) || *top >= *count || *table < quint64(headerSize)
            || *table >= quint64(trailer) || (quint64(trailer) - *table) / offsetSize_ < *count)
            return std::unexpected(damaged);
        objects_ = qsizetype(*count);
        table_ = qsizetype(*table);
        objectsEnd_ = table_;
        return walk(qsizetype(*top));
    }

private:
    enum class State : std::uint8_t { unseen, open, done };
    struct Object {
        State state = State::unseen;
        int height = 0; // containers on the longest way down, this one included
        qint64 nodes = 0;
    };
    struct Frame {
        qsizetype index;
        qsizetype refs; // where its references start
        qsizetype count; // how many
        qsizetype next = 0;
        qint64 nodes = 1;
        int height = 0;
    };

    // A big-endian unsigned number of `size` bytes at `at`, or none past the end.
    std::optional<quint64> number(qsizetype at, int size) const
    {
        if (at < 0 || size < 1 || size > 8 || at + size > bytes_.size())
            return std::nullopt;
        quint64 value = 0;
        for (int k = 0; k < size; ++k)
            value = (value << 8) | quint8(bytes_[at + k]);
        return value;
    }

    std::optional<qsizetype> offsetOf(qsizetype index) const
    {
        const auto offset = number(table_ + index * offsetSize_, offsetSize_);
        if (!offset || *offset < 8 || *offset >= quint64(objectsEnd_))
            return std::nullopt;
        return qsizetype(*offset);
    }

    std::optional<qsizetype> reference(const Frame& frame, qsizetype k) const
    {
        const auto ref = number(frame.refs + k * refSize_, refSize_);
        if (!ref || *ref >= quint64(objects_))
            return std::nullopt;
        return qsizetype(*ref);
    }

    // The container at `index` as a frame; none for a value that holds no references.
    std::expected<std::optional<Frame>, QString> open(qsizetype index) const
    {
        const auto at = offsetOf(index);
        if (!at)
            return std::unexpected(damaged);
        const quint8 marker = quint8(bytes_[*at]);
        const int kind = marker >> 4;
        const bool text = kind == 0x5 || kind == 0x6;
        if (kind != 0xA && kind != 0xC && kind != 0xD && !text)
            return std::optional<Frame>();
        qsizetype refs = *at + 1;
        quint64 count = marker & 0x0F;
        if (count == 0x0F) {
            // The count follows as an integer object of 1, 2, 4 or 8 bytes.
            const auto intMarker = number(refs, 1);
            if (!intMarker || (*intMarker >> 4) != 0x1 || (*intMarker & 0x0F) > 3)
                return std::unexpected(damaged);
            const int size = 1 << (*intMarker & 0x0F);
            const auto value = number(refs + 1, size);
            if (!value)
                return std::unexpected(damaged);
            count = *value;
            refs += 1 + size;
        }
        if (text) {
            // ASCII counts bytes, UTF-16 its two-byte units; a unit of zero is a NUL.
            const int unit = kind == 0x5 ? 1 : 2;
            if (count > quint64(objectsEnd_) || quint64(objectsEnd_ - refs) / unit < count)
                return std::unexpected(damaged);
            for (qsizetype k = 0; k < qsizetype(count); ++k)
                if (number(refs + k * unit, unit) == 0u)
                    return std::unexpected(nulCharacter);
            return std::optional<Frame>();
        }
        if (kind == 0xD) {
            if (count > quint64(objectsEnd_))
                return std::unexpected(damaged);
            count *= 2; // the keys, then the values
        }
        if (count > quint64(objectsEnd_) || quint64(objectsEnd_ - refs) / refSize_ < count)
            return std::unexpected(damaged);
        return std::optional<Frame>(Frame { index, refs, qsizetype(count) });
    }

    std::expected<void, QString> walk(qsizetype top)
    {
        std::vector<Object> objects(static_cast<std::size_t>(objects_));
        std::vector<Frame> stack;
        qint64 referencesRead = 0;
        const auto enter = [&](qsizetype index) -> std::expected<void, QString> {
            auto frame = open(index);
            if (!frame)
                return std::unexpected(frame.error());
            Object& object = objects[std::size_t(index)];
            if (!*frame) {
                object = { State::done, 0, 1 };
                return {};
            }
            if (int(stack.size()) >= limits_.deepestNesting)
                return std::unexpected(tooDeep);
            object.state = State::open;
            stack.push_back(**frame);
            return {};
        };
        if (auto entered = enter(top); !entered)
            return entered;
        while (!stack.empty()) {
            Frame& frame = stack.back();
            if (frame.next == frame.count) {
                Object& object = objects[std::size_t(frame.index)];
                object = { State::done, frame.height + 1, frame.nodes };
                const Frame done = frame;
                stack.pop_back();
                if (!stack.empty()) {
                    Frame& parent = stack.back();
                    parent.nodes += done.nodes;
                    parent.height = std::max(parent.height, done.height + 1);
                    if (parent.nodes > mostNodes_)
                        return std::unexpected(tooMany);
                }
                continue;
            }
            if (++referencesRead > mostNodes_)
                return std::unexpected(tooMany);
            const auto child = reference(frame, frame.next++);
            if (!child)
                return std::unexpected(damaged);
            const Object& seen = objects[std::size_t(*child)];
            if (seen.state == State::open)
                return std::unexpected(u"a value contains itself"_s);
            if (seen.state == State::done) {
                // Met again: libplist copies it whole once more.
                if (int(stack.size()) + seen.height > limits_.deepestNesting)
                    return std::unexpected(tooDeep);
                frame.nodes += seen.nodes;
                frame.height = std::max(frame.height, seen.height);
                if (frame.nodes > mostNodes_)
                    return std::unexpected(tooMany);
                continue;
            }
            if (auto entered = enter(*child); !entered)
                return entered;
            if (objects[std::size_t(*child)].state == State::done) {
                Frame& again = stack.back();
                if (++again.nodes > mostNodes_)
                    return std::unexpected(tooMany);
            }
        }
        return {};
    }

    QByteArrayView bytes_;
    const ShapeLimits& limits_;
    const qint64 mostNodes_;
    int offsetSize_ = 0;
    int refSize_ = 0;
    qsizetype objects_ = 0;
    qsizetype table_ = 0;
    qsizetype objectsEnd_ = 0;
};

} // namespace

std::expected<void, QString> checkShape(const QByteArray& bytes, const ShapeLimits& limits)
{
    const QByteArrayView view(bytes);
    if (view.startsWith("bplist00"))
        return BinaryShape(view, limits).check();
    return checkXml(view, limits);
}

} // namespace deze::platform::PropertyList
