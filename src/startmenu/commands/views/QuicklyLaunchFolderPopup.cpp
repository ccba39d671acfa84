/*
 * Shows the items of one launcher folder in a popup beside an anchor, and manages the lifetime of
 * that popup. The popup throws its content away and builds it again from the launchers on each
 * relevant model change. The host owns the popup, which has no parent widget, and keeps at most
 * one current. Closing only hides it and schedules its delete, so the host also tracks the closed
 * ones until they are really gone.
 */
#include "startmenu/commands/views/QuicklyLaunchFolderPopup.h"

#include "appearance/IconImages.h"
#include "launchers/Launchers.h"
#include "launchers/QuicklyLaunchFolders.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::startmenu {

QuicklyLaunchFolderPopup::QuicklyLaunchFolderPopup(
    AppModel& model, launchers::Launchers& launchers, QString folderID, Actions actions, QWidget* parent)
    : CommandPopupWindow(model, u"ql-folder"_s, 300, parent),
      launchers_(launchers),
      folderID_(std::move(folderID)),
      actions_(std::move(actions))
{
    setObjectName(u"quicklyLaunchFolderPopup"_s);
    setWindowTitle(u"Quickly Launch Folder"_s);
    rebuild();
    // The rows' icons are faded by the icons' opacity.
    model.onChanges(launchers::QuicklyLaunchItems::reads() | ModelReads { setting::iconElementOpacity }, this,
        [this] { rebuild(); });
}

int QuicklyLaunchFolderPopup::listHeight() const
{
    // Five items give 160; twelve would need 384 and are held at 380, with the rest reached by
    // scrolling.
    return std::min(count_ * 32, maximumListHeight);
}

void QuicklyLaunchFolderPopup::closeRequested()
{
    if (actions_.close)
        actions_.close();
}

void QuicklyLaunchFolderPopup::rebuild()
{
    // The header, the empty text and the list are made again: the folder may have been renamed.
    while (QLayoutItem* item = column()->takeAt(0)) {
        // Widgets go later, not here, because a rebuild may start from a signal of one of them.
        // The layout item has no such user, and takeAt() has handed it to us to delete.
        if (QWidget* widget = item->widget())
            widget->deleteLater();
        delete item;
    }
    // A folder that no longer exists still gets a header, with the name "Folder" and no icon.
    const auto folder = launchers_.items().quicklyLaunchItem(folderID_);
    const QList<QuicklyLaunchItem> items = launchers_.folders().quicklyLaunchItems(folderID_);
    // listHeight() reads this count, so it must be set before the list's height is fixed below.
    count_ = static_cast<int>(items.size());
    makeHeader(folder ? folder->icon : QImage(), 20, folder ? folder->name : u"Folder"_s, u"Close"_s);
    if (items.isEmpty()) {
        auto* empty = new QLabel(u"Empty folder: add items in settings or drag + drop"_s, this);
        empty->setObjectName(u"folderEmpty"_s);
        empty->setContentsMargins(8, 6, 8, 6);
        QFont caption = empty->font();
        caption.setPointSizeF(caption.pointSizeF() * 0.85);
        empty->setFont(caption);
        column()->addWidget(empty);
    }
    // An empty folder gets a list too, of height 0, so list_ is valid after each rebuild.
    list_ = makeList(u"folderItems"_s);
    auto* content = new QWidget;
    auto* rows = new QVBoxLayout(content);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    const double iconOpacity = model().iconElementOpacity();
    for (const auto& item : items) {
        // The icon keeps its proportions within 22 by 22: one of 64 by 32 becomes 22 by 11.
        QImage icon = item.icon.isNull()
            ? QImage()
            : appearance::fadedImage(
                item.icon.scaled(22, 22, Qt::KeepAspectRatio, Qt::SmoothTransformation), iconOpacity);
        // The cast relies on makeRow() returning a QToolButton behind its QWidget pointer.
        auto* row = static_cast<QToolButton*>(makeRow(icon, item.name, 0, content));
        row->setObjectName(u"folderItem:"_s + item.id);
        row->setIconSize(QSize(22, 22));
        // The item is captured by value, since the list it comes from ends with this function.
        connect(row, &QToolButton::clicked, this, [this, item] {
            if (actions_.run)
                actions_.run(item);
        });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    list_->setWidget(content);
    list_->setFixedHeight(listHeight());
    adjustSize();
    // The new rows of a shown popup show on the next turn, and only then count in its height.
    if (isVisible())
        QMetaObject::invokeMethod(
            this, [this] { placeBesideAnchor(); }, Qt::QueuedConnection);
}

QuicklyLaunchFolderPopupHost::~QuicklyLaunchFolderPopupHost()
{
    // Deleted directly, as a deferred delete could run after the launchers are gone. An entry
    // whose popup has already been deleted reads as null, and deleting null does nothing.
    delete popup_;
    for (const auto& leaving : leaving_)
        delete leaving.data();
}

void QuicklyLaunchFolderPopupHost::show(const QString& folderID, const QRect& anchor,
    std::function<void(const QuicklyLaunchItem&)> run, std::function<void()> closed)
{
    // Replacing a popup this way does not call the earlier caller's `closed`; only a close request
    // from the popup itself does.
    close();
    popup_ = new QuicklyLaunchFolderPopup(model_, launchers_, folderID,
        { .run = std::move(run),
            .close =
                [this, closed = std::move(closed)] {
                    // This lambda lives inside the popup being closed. It can still go on to
                    // `closed` because close() defers the delete.
                    close();
                    if (closed)
                        closed();
                } },
        nullptr);
    popup_->showBeside(anchor);
}

void QuicklyLaunchFolderPopupHost::close()
{
    if (!popup_)
        return;
    // Closed from its own button too: it goes once that click is over, and follows no more
    // changes meanwhile.
    QObject::disconnect(&model_, nullptr, popup_, nullptr);
    popup_->hide();
    popup_->deleteLater();
    // Drops the entries already deleted, so the list does not grow with each folder opened.
    leaving_.removeIf([](const auto& leaving) { return leaving.isNull(); });
    leaving_.append(popup_);
    popup_ = nullptr;
}

} // namespace deze::startmenu
