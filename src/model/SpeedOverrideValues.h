#pragma once

#include <QStringView>
#include <QVariant>

namespace deze::platform {
class DefaultsDomain;
}

namespace deze {

// The value an item's override uses at a level: the stored one when it has the item's type, else
// the catalogue's; none for an unknown item. Defined with the catalogue.
QVariant speedOverrideValue(const platform::DefaultsDomain& domain, QStringView item, int level);

} // namespace deze
