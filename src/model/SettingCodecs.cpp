/*
 * Reads a stored list as strings for the list and set codecs, refusing it whole when one entry is
 * not a string.
 */
#include "model/SettingCodecs.h"

namespace deze {

std::optional<QStringList> stringListOf(const QVariant& v)
{
    if (v.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    const auto list = v.toList();
    QStringList out;
    out.reserve(list.size());
    for (const auto& e : list) {
        if (e.typeId() != QMetaType::QString)
            return std::nullopt;
        out.append(e.toString());
    }
    return out;
}

} // namespace deze
