#pragma once

#include "settings/views/CardFrame.h"
#include "settings/views/SettingRows.h"

#include <QCoreApplication>
#include <QString>
#include <QWidget>

namespace deze::settings::test {

// A card's content hosted alone, as the tab hosts it: an always open card.
struct HostedCard {
    explicit HostedCard(const CardContent& content, const QString& title = {}) : card(title)
    {
        sectionContent(card, content);
    }

    template<typename T> T* find(const QString& name) const { return card.findChild<T*>(name); }
    QWidget* row(const QString& target) const { return card.findChild<QWidget*>(target); }

    CardFrame card;
};

// The model announces published changes on the next turn; views that redraw from `changed` need it.
inline void settle()
{
    QCoreApplication::processEvents();
}

} // namespace deze::settings::test
