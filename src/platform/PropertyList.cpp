/*
 * Converts between property-list bytes and QVariant trees through libplist. Reading runs the shape
 * check over the raw bytes first, then lets libplist build its tree, then copies that tree
 * recursively into Qt values under a budget. Writing goes the other way: the value is normalized,
 * rebuilt as a libplist tree and printed as XML or binary. Trees and buffers that libplist hands
 * over are held in owning pointers, so early returns release them too.
 */
#include "platform/PropertyList.h"

#include "platform/Defaults.h"
#include "platform/PropertyListShape.h"

#include <plist/plist.h>

#include <QTimeZone>

#include <cstdlib>
#include <limits>
#include <memory>

namespace deze::platform::PropertyList {

namespace {

// Dates in property lists count seconds from 2001-01-01 00:00 UTC.
const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

// Frees a node together with everything below it, so a Node may hold only a root or an item not
// yet attached to a container.
struct NodeDeleter {
    void operator()(plist_t node) const { plist_free(node); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

struct CharsDeleter {
    void operator()(char* p) const { std::free(p); }
};
using Chars = std::unique_ptr<char, CharsDeleter>;

// What the conversion may still produce; the shape check has bounded the tree already, and this
// holds the copy to the same bounds.
struct Budget {
    int depth = 0;
    qint64 nodesLeft = ShapeLimits {}.mostNodes;
};

// Copies one node and, by recursion, its children. Failure is signalled by a non-empty error, not
// by the returned value, so a caller has to test error after each call. On failure budget.depth is
// left as it stands, because the whole conversion is given up.
QVariant toVariant(plist_t node, Budget& budget, QString& error)
{
    // Counts before converting: with 1,000,000 allowed, the millionth value passes and the next
    // one fails. Dictionary keys are not charged.
    if (--budget.nodesLeft < 0) {
        error = QStringLiteral("it unfolds into too many values");
        return {};
    }
    const auto type = plist_get_node_type(node);
    // depth is the number of containers already open around this node. With 512 open, a further
    // array or dictionary is refused, while a plain value at that level still passes.
    if ((type == PLIST_ARRAY || type == PLIST_DICT) && budget.depth >= ShapeLimits {}.deepestNesting) {
        error = QStringLiteral("nested too deeply");
        return {};
    }
    switch (type) {
    case PLIST_BOOLEAN: {
        uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return QVariant(b != 0);
    }
    case PLIST_UINT: {
        uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return QVariant(static_cast<qlonglong>(v));
    }
    case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return QVariant(d);
    }
    case PLIST_STRING: {
        // By its length: libplist's copying accessor aborts the program on a string that holds
        // a NUL byte.
        uint64_t length = 0;
        const char* text = plist_get_string_ptr(node, &length);
        return QVariant(text ? QString::fromUtf8(text, static_cast<qsizetype>(length)) : QString());
    }
    case PLIST_DATA: {
        char* raw = nullptr;
        uint64_t length = 0;
        plist_get_data_val(node, &raw, &length);
        // Takes over the buffer libplist allocated; the QByteArray below makes its own copy before
        // this one is freed.
        Chars data(raw);
        return QVariant(QByteArray(data.get(), static_cast<qsizetype>(length)));
    }
    case PLIST_DATE: {
        int32_t sec = 0, usec = 0;
        plist_get_date_val(node, &sec, &usec);
        // Widened before multiplying, since a 32-bit product would overflow after about 24 days'
        // worth of seconds. Microseconds are cut to whole milliseconds.
        return QVariant(referenceDate().addMSecs(qint64(sec) * 1000 + usec / 1000));
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t n = plist_array_get_size(node);
        list.reserve(n);
        ++budget.depth;
        for (uint32_t i = 0; i < n; ++i) {
            auto v = toVariant(plist_array_get_item(node, i), budget, error);
            if (!error.isEmpty())
                return {};
            list.append(v);
        }
        --budget.depth;
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter it = nullptr;
        plist_dict_new_iter(node, &it);
        ++budget.depth;
        for (;;) {
            char* rawKey = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, it, &rawKey, &value);
            // Owns the key for this pass, so it is freed on the break and the error return as
            // well.
            Chars key(rawKey);
            if (!value)
                break;
            auto v = toVariant(value, budget, error);
            if (!error.isEmpty()) {
                std::free(it);
                return {};
            }
            map.insert(QString::fromUtf8(key.get()), v);
        }
        std::free(it);
        --budget.depth;
        return map;
    }
    // A UID becomes a plain integer, indistinguishable from PLIST_UINT in the result.
    case PLIST_UID: {
        uint64_t v = 0;
        plist_get_uid_val(node, &v);
        return QVariant(static_cast<qlonglong>(v));
    }
    case PLIST_KEY:
    case PLIST_NONE:
        break;
    }
    error = QStringLiteral("unsupported value");
    return {};
}

// Builds the node for a value, or returns an empty Node if the value or anything inside it has no
// counterpart here. One refused item makes its whole container fail, and the part built so far is
// freed on the way out.
Node toNode(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool:
        return Node(plist_new_bool(value.toBool() ? 1 : 0));
    case QMetaType::LongLong:
        return Node(plist_new_uint(static_cast<uint64_t>(value.toLongLong())));
    case QMetaType::Double:
        return Node(plist_new_real(value.toDouble()));
    case QMetaType::QString:
        return Node(plist_new_string(value.toString().toUtf8().constData()));
    case QMetaType::QByteArray: {
        const auto bytes = value.toByteArray();
        return Node(plist_new_data(bytes.constData(), static_cast<uint64_t>(bytes.size())));
    }
    case QMetaType::QDateTime: {
        const qint64 ms = referenceDate().msecsTo(value.toDateTime());
        qint64 sec = ms / 1000;
        qint64 rem = ms % 1000;
        // Division truncates toward zero, so times before the reference date need a borrow to keep
        // the fraction positive. For -1500 ms, sec is -1 and rem -500; they become -2 and 500,
        // which is still -1.5 s.
        if (rem < 0) {
            rem += 1000;
            --sec;
        }
        if (sec < std::numeric_limits<int32_t>::min() || sec > std::numeric_limits<int32_t>::max())
            return {};
        return Node(plist_new_date(static_cast<int32_t>(sec), static_cast<int32_t>(rem * 1000)));
    }
    case QMetaType::QVariantList: {
        Node array(plist_new_array());
        for (const auto& v : value.toList()) {
            Node item = toNode(v);
            if (!item)
                return {};
            // The array owns the item from here on; keeping it in the Node as well would free it
            // twice.
            plist_array_append_item(array.get(), item.release());
        }
        return array;
    }
    case QMetaType::QVariantMap: {
        Node dict(plist_new_dict());
        const auto map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            Node item = toNode(it.value());
            if (!item)
                return {};
            plist_dict_set_item(dict.get(), it.key().toUtf8().constData(), item.release());
        }
        return dict;
    }
    default:
        return {};
    }
}

} // namespace

std::expected<QVariant, QString> parse(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return std::unexpected(QStringLiteral("the file is empty"));
    // Keeps the size within range for the cast to uint32_t below.
    if (bytes.size() > std::numeric_limits<int32_t>::max())
        return std::unexpected(QStringLiteral("the file is too large"));
    // libplist builds, copies and frees its tree recursively: a tree it must not build is refused
    // before it sees the bytes.
    if (auto shape = checkShape(bytes); !shape)
        return std::unexpected(shape.error());
    plist_t raw = nullptr;
    const auto length = static_cast<uint32_t>(bytes.size());
    if (plist_is_binary(bytes.constData(), length))
        plist_from_bin(bytes.constData(), length, &raw);
    else
        plist_from_xml(bytes.constData(), length, &raw);
    // raw stays null when neither reader produced a tree, which the next test reports.
    Node root(raw);
    if (!root)
        return std::unexpected(QStringLiteral("not a property list"));
    QString error;
    Budget budget;
    QVariant value = toVariant(root.get(), budget, error);
    if (!error.isEmpty())
        return std::unexpected(error);
    return value;
}

std::expected<QByteArray, QString> serialize(const QVariant& value, Format format)
{
    const QVariant normalized = normalizedPropertyListValue(value);
    // A value that cannot be normalized and one that toNode refuses both end as an empty root, and
    // so share one error.
    Node root = normalized.isValid() ? toNode(normalized) : Node();
    if (!root)
        return std::unexpected(QStringLiteral("the value holds something a property list cannot"));
    char* raw = nullptr;
    uint32_t length = 0;
    if (format == Format::Binary)
        plist_to_bin(root.get(), &raw, &length);
    else
        plist_to_xml(root.get(), &raw, &length);
    Chars out(raw);
    if (!out)
        return std::unexpected(QStringLiteral("the property list could not be written"));
    return QByteArray(out.get(), static_cast<qsizetype>(length));
}

} // namespace deze::platform::PropertyList
