#include "settings/views/launchlist/QuicklyLaunchFolderMenu.h"

#include "settings/SettingsLog.h"

#include <QAction>
#include <QMenu>
#include <QPixmap>
#include <QProxyStyle>
#include <QTimer>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {
constexpr int iconSide = 18;

class IconSizeStyle final : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_SmallIconSize)
            return iconSide;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};
} // namespace

QuicklyLaunchFolderMenu::QuicklyLaunchFolderMenu(std::function<QPoint()> pointer)
    : pointer_(std::move(pointer))
{ }

QuicklyLaunchFolderMenu::~QuicklyLaunchFolderMenu()
{
    delete menu_.data();
}

void QuicklyLaunchFolderMenu::fill(
    QMenu& menu, const QList<QuicklyLaunchItem>& items, std::function<void(const QString& id)> chosen)
{
    if (items.isEmpty()) {
        menu.addAction(u"Empty Folder"_s)->setEnabled(false);
        return;
    }
    for (const QuicklyLaunchItem& item : items) {
        QAction* action = menu.addAction(item.name);
        action->setData(item.id);
        if (!item.icon.isNull())
            action->setIcon(QIcon(QPixmap::fromImage(item.icon.scaled(
                iconSide * 2, iconSide * 2, Qt::KeepAspectRatio, Qt::SmoothTransformation))));
        QObject::connect(action, &QAction::triggered, &menu, [action, chosen] {
            // Only an id counts: the item is looked up by it again before it runs.
            const QVariant data = action->data();
            if (chosen && data.typeId() == QMetaType::QString)
                chosen(data.toString());
        });
    }
}

void QuicklyLaunchFolderMenu::showFolderMenu(
    const QList<QuicklyLaunchItem>& items, std::function<void(const QString& id)> chosen)
{
    // A menu still open from an earlier showing goes.
    delete menu_.data();
    auto* menu = new QMenu;
    menu->setObjectName(u"quicklyLaunchFolderMenu"_s);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Icons at 18 points whatever the style's own menu icon size.
    auto* style = new IconSizeStyle;
    style->setParent(menu);
    menu->setStyle(style);
    fill(*menu, items, std::move(chosen));
    menu_ = menu;
    const QPoint at = pointer_ ? pointer_() : QPoint();
    qCDebug(lcSettings) << "folder menu at" << at.x() << at.y() << "with" << items.size() << "entries";
    // On the next turn: the click that ran the folder finishes first (the Start Menu it came from
    // closes), so the menu is not closed with it.
    QTimer::singleShot(0, menu, [menu, at] { menu->popup(at); });
}

} // namespace deze::settings
