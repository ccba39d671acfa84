/*
 * Builds a button whose menu is filled from locationMenuEntries() and keeps the button text and
 * the tick in step with one string, selection_. A pick in the menu and a call from the host both
 * store that string and then go through selectCurrent(), which finds the entry by its action data.
 * The submenu commands leave selection_ alone and run the host's callbacks from the event loop.
 */
#include "shell/views/TaskbarLocationPopUp.h"

#include "shell/ShellLog.h"
#include "shell/TaskbarLocation.h"

#include <QMenu>
#include <QMetaObject>
#include <QPointer>

namespace deze::shell {

using namespace Qt::StringLiterals;

TaskbarLocationPopUp::TaskbarLocationPopUp(QString selection, TopOptions options, QWidget* parent)
    : QPushButton(parent),
      selection_(std::move(selection)),
      options_(std::move(options)),
      menu_(new QMenu(this))
{
    for (const LocationMenuEntry& entry : locationMenuEntries()) {
        if (entry.separator) {
            menu_->addSeparator();
            continue;
        }
        if (entry.isSubmenu()) {
            // The numbers are positions in topOptionsItems(): reordering that list would put
            // titles on the wrong commands. Position 2 is passed over, and the separator is added
            // by hand.
            QMenu* sub = menu_->addMenu(entry.title);
            // A command its host does not offer shows disabled.
            sub->addAction(topOptionsItems().at(0), this, [this] { runTopOption(&TopOptions::topBuffer); })
                ->setEnabled(bool(options_.topBuffer));
            sub->addAction(topOptionsItems().at(1), this, [this] { runTopOption(&TopOptions::topNoBuffer); })
                ->setEnabled(bool(options_.topNoBuffer));
            sub->addSeparator();
            sub->addAction(topOptionsItems().at(3), this, [this] { runTopOption(&TopOptions::topSettings); })
                ->setEnabled(bool(options_.topSettings));
            continue;
        }
        QAction* action = menu_->addAction(entry.title);
        action->setData(entry.value);
        action->setEnabled(entry.enabled());
        connect(action, &QAction::triggered, this, [this, action] {
            const QVariant value = action->data();
            if (value.typeId() != QMetaType::QString)
                return;
            selection_ = value.toString();
            // Qt toggles a checkable action before it emits triggered, so picking the ticked entry
            // again would clear it; this sets the tick back.
            selectCurrent();
            Q_EMIT selectionChosen(selection_);
        });
    }
    setMenu(menu_);
    // If the initial value matches no entry, the button starts without text.
    selectCurrent();
    // Which item the menu ticks, for a look from outside.
    connect(menu_, &QMenu::aboutToShow, this, [this] {
        QStringList ticked;
        for (const QAction* action : menu_->actions())
            if (action->isChecked())
                ticked.append(action->text());
        qCDebug(lcShell).noquote() << "location menu ticks" << ticked.join(u", "_s);
    });
}

// Does not emit selectionChosen, so a host that answers the signal by calling this starts no loop.
void TaskbarLocationPopUp::setSelection(const QString& value)
{
    selection_ = value;
    selectCurrent();
}

void TaskbarLocationPopUp::selectCurrent()
{
    // The first top-level item with the value; with none the button keeps what it showed.
    for (QAction* action : menu_->actions()) {
        if (action->data().typeId() == QMetaType::QString && action->data().toString() == selection_) {
            setText(action->text());
            // One tick: the item shown, every other location item cleared.
            for (QAction* other : menu_->actions()) {
                // Separators and the submenu's own action carry no data, so they never become
                // checkable.
                other->setCheckable(!other->data().isNull());
                other->setChecked(other == action);
            }
            return;
        }
    }
}

void TaskbarLocationPopUp::runTopOption(std::function<void()> TopOptions::*which)
{
    // After the menu has closed: the button goes back to the location first.
    QPointer<TaskbarLocationPopUp> self(this);
    // Copied, so the callable stays alive even if the command deletes the button.
    auto run = options_.*which;
    QMetaObject::invokeMethod(
        this,
        [self, run] {
            if (TaskbarLocationPopUp* popup = self.data())
                popup->selectCurrent();
            if (run)
                run();
        },
        Qt::QueuedConnection);
}

} // namespace deze::shell
