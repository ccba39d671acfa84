#pragma once

#include <QString>

namespace deze {

// The text a menu entry is given for a title that is shown as it stands. Menus read "&" as the
// mark of a keyboard mnemonic ("Help & About" would show as "Help About" with the "A"
// underlined); here every "&" is doubled so that it shows, and no entry gets a mnemonic.
QString menuTitle(QString title);

} // namespace deze
