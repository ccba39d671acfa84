/*
 * Ties a two-entry combo box both ways to a string setting: a user's choice writes the entry's
 * key, and a change of the setting selects the matching entry.
 */
#include "settings/views/BadgeScanScopePicker.h"

#include <QSignalBlocker>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

BadgeScanScopePicker::BadgeScanScopePicker(shell::SettingBinding<QString> scope, QWidget* parent)
    : QComboBox(parent), scope_(std::move(scope))
{
    setObjectName(u"badgeScanScope"_s);
    setFixedWidth(170);
    addItem(u"Only Apps In Dock"_s, u"dock"_s);
    addItem(u"All Apps"_s, u"all"_s);
    connect(this, &QComboBox::activated, this, [this](int index) { scope_.set(itemData(index).toString()); });
    scope_.follow(this, [this] { showScope(); });
    showScope();
}

void BadgeScanScopePicker::showScope()
{
    const QSignalBlocker quiet(this);
    // findData() gives -1 for an unknown key, which clears the selection.
    setCurrentIndex(findData(scope_.get()));
}

} // namespace deze::settings
