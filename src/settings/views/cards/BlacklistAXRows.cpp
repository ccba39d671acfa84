/*
 * Fills the lower expert rows that edit two stored lists: the taskbar blacklist and the alternate
 * AX identifier applications. blacklistRows and alternateAXRows add their rows to the column they
 * are given. Each list part has a build function that runs once at creation and again when the
 * model reports a change, so a click changes the stored list and leaves the rows to the rebuild.
 * The title being typed and the application being chosen live in the tab's state, not just in the
 * widgets. openAlternateAXListWindow drops that choice before it shows the separate window.
 */
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "settings/AlternateAXList.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ApplicationCard.h"
#include "settings/views/CardRowParts.h"
#include "settings/views/DezeAlternateAXListWindow.h"
#include "settings/views/ExpertRows.h"
#include "settings/views/ListRows.h"
#include "settings/views/SettingsSearchRow.h"
#include "settings/views/cards/ExpertLowerRows.h"
#include "shell/views/StatusPaintNote.h"
#include "tracking/Tracking.h"
#include "tracking/grouping/PerApplicationLists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The comparison below ignores case, so a stored "finder" or "FINDER" is left out of the list just
// the same.
const QString finder = u"Finder"_s;

// Rows rebuilt from scratch into `rows` each time `build` runs.
void clearRows(QVBoxLayout& rows)
{
    // takeAt hands over the layout item, which must be deleted here; the widget inside belongs to
    // its parent and needs its own removal. On an empty layout takeAt(0) gives null, so the first
    // build passes straight through.
    while (QLayoutItem* item = rows.takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Hidden at once so the old row is not seen beside the new ones, and deleted later
            // because the rebuild can come from a click on a button inside this very row, which
            // must live until its signal has returned.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

QWidget* paddedDivider(QWidget& body)
{
    auto* frame = new QWidget(&body);
    frame->setObjectName(u"paddedDivider"_s);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 4, 0, 4);
    column->addWidget(expertDivider(frame));
    return frame;
}

void blacklistEntryRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    auto* entries = new QWidget(&body);
    entries->setObjectName(u"blacklistEntries"_s);
    auto* rows = new QVBoxLayout(entries);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    // The closure outlives this call and `in` does not have to, so it takes the model by reference
    // and its own copy of the remove function.
    auto build = [&model = in.model, remove = in.removeFromTaskbarBlacklist, entries, rows] {
        clearRows(*rows);
        for (const QString& entry : model.blacklist()) {
            // Finder has its own box.
            if (entry.compare(finder, Qt::CaseInsensitive) == 0)
                continue;
            auto* row = new QWidget(entries);
            row->setObjectName(u"blacklistEntry:"_s + entry);
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            removableTextRow(*layout, entry, remove);
            // Without a remove function the entries stay readable but disabled.
            row->setEnabled(bool(remove));
            rows->addWidget(row);
        }
        // By the rows made, not by the layout: rows added to a shown list are still hidden until
        // the layout shows them, and a list hidden for that would stay hidden.
        entries->setHidden(rows->count() == 0);
    };
    in.model.onChange(setting::blacklist, entries, build);
    build();
    column.addWidget(entries);
}

void blacklistAddRow(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    auto* row = new QWidget(&body);
    row->setObjectName(u"blacklistAddRow"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // The field starts from the text kept in the state, so a title typed but not yet added is
    // still there when the row is built again.
    auto* field = new QLineEdit(in.state.blacklistEntry, row);
    field->setObjectName(u"blacklistEntry"_s);
    field->setPlaceholderText(u"Exact task/window title"_s);
    layout->addWidget(field, 1);
    auto* add = new QPushButton(u"Add"_s, row);
    add->setObjectName(u"blacklistAdd"_s);
    // Return in the field adds nothing: only the button does.
    add->setAutoDefault(false);
    add->setDefault(false);
    layout->addWidget(add);
    shell::notePaintsOf(*field, lcSettings());
    shell::notePaintsOf(*add, lcSettings());

    // Text of blanks only does not count: "  " leaves the button off, " a " turns it on. Without
    // an add function the button stays off whatever is typed.
    auto enable = [add, &state = in.state, owned = bool(in.addToTaskbarBlacklist)] {
        add->setEnabled(owned && !state.blacklistEntry.trimmed().isEmpty());
    };
    // textEdited comes from the user's editing, not from setText or clear, so the click handler
    // below has to reset the state and the button itself.
    QObject::connect(field, &QLineEdit::textEdited, field, [&state = in.state, enable](const QString& text) {
        state.blacklistEntry = text;
        enable();
    });
    QObject::connect(add, &QPushButton::clicked, add, [in, field, enable] {
        if (in.addToTaskbarBlacklist)
            in.addToTaskbarBlacklist(in.state.blacklistEntry);
        in.state.blacklistEntry.clear();
        field->clear();
        enable();
        if (in.tabStateChanged)
            in.tabStateChanged();
    });
    field->setEnabled(bool(in.addToTaskbarBlacklist));
    enable();
    column.addWidget(row);
}

void alternateAXHeaderRow(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    auto* row = new QWidget(&body);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(18);
    layout->addWidget(expertSectionHeadline(u"Alternate AX Identifier Apps"_s, row));
    auto* master = boundCheckBox(u"Use Alternate AX for applications that report no window names..."_s,
        modelBinding(in.model, setting::useAlternateAXIdentifiers), row);
    master->setObjectName(u"useAlternateAXIdentifiers"_s);
    styleAlternateAXSwitch(*master);
    layout->addWidget(master);
    auto* list = new QPushButton(u"Application List…"_s, row);
    list->setObjectName(u"alternateAXApplicationList"_s);
    // openAlternateAXListWindow returns at once when either service is missing, so the button is
    // off in the same cases.
    list->setEnabled(in.tracking && in.scripting);
    // The window is looked up at the click, since the row may not yet sit in its final window
    // while the card is being built.
    QObject::connect(
        list, &QPushButton::clicked, list, [in, list] { openAlternateAXListWindow(in, list->window()); });
    layout->addWidget(list);
    layout->addStretch(1);
    column.addWidget(new SettingsSearchRow(u"search.expertAX"_s, row, &body));
}

void alternateAXRunningAppRow(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    auto* row = new QWidget(&body);
    row->setObjectName(u"alternateAXRunningAppRow"_s);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* picker = new QComboBox(row);
    picker->setObjectName(u"alternateAXRunningApp"_s);
    picker->setFixedWidth(280);
    layout->addWidget(picker);
    auto* add = new QPushButton(u"Add"_s, row);
    add->setObjectName(u"alternateAXAdd"_s);
    layout->addWidget(add);
    layout->addStretch(1);

    AppModel& model = in.model;
    SettingsTabState& state = in.state;
    // Refills the whole pop-up from the model and the state, then sets the selection and the Add
    // button. With three options and a chosen identifier that none of them stores, findData gives
    // -1, the identifier is appended as a fourth entry under its own text, and index 3 is
    // selected.
    auto show = [&model, &state, picker, add] {
        const QSignalBlocker quiet(picker);
        picker->clear();
        for (const auto& option : alternateAXRunningAppOptions(model))
            picker->addItem(option.title, option.bundleIdentifier);
        int index = picker->findData(state.selectedAlternateAXBundleID);
        // A choice whose application quit stays chosen and can still be added.
        if (index < 0) {
            picker->addItem(state.selectedAlternateAXBundleID, state.selectedAlternateAXBundleID);
            index = picker->count() - 1;
        }
        picker->setCurrentIndex(index);
        add->setEnabled(!state.selectedAlternateAXBundleID.isEmpty());
    };
    // activated reports a choice by the user and not setCurrentIndex, so show cannot call back
    // into this handler. The identifier is read before show, which clears the items that hold it;
    // show then also drops the appended entry of a quit application once something else is chosen.
    QObject::connect(picker, &QComboBox::activated, picker,
        [picker, &state, show, changed = in.tabStateChanged](int index) {
            state.selectedAlternateAXBundleID = picker->itemData(index).toString();
            show();
            if (changed)
                changed();
        });
    // The choice is cleared after the add, which still needs it. show runs after the clearing,
    // because a refresh set off by the list change itself would still have seen the old choice.
    QObject::connect(add, &QPushButton::clicked, add, [&model, &state, show, changed = in.tabStateChanged] {
        if (state.selectedAlternateAXBundleID.isEmpty())
            return;
        tracking::addAlternateAXIdentifierApp(model, state.selectedAlternateAXBundleID);
        state.selectedAlternateAXBundleID.clear();
        show();
        if (changed)
            changed();
    });
    model.onChange(setting::alternateAXIdentifierApps, picker, show);
    model.onChange(state::runningApps, picker, show);
    // "Application List…" clears the choice.
    followCardState(body, show);
    show();
    column.addWidget(row);
}

void alternateAXEntryRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    auto* entries = new QWidget(&body);
    entries->setObjectName(u"alternateAXEntries"_s);
    auto* rows = new QVBoxLayout(entries);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(4);
    AppModel& model = in.model;
    // Null without tracking. The build closure keeps this pointer and uses it again at each
    // rebuild, so the workspace has to outlive these rows.
    platform::Workspace* workspace = in.tracking ? &in.tracking->platform().workspace : nullptr;
    auto build = [&model, workspace, entries, rows] {
        clearRows(*rows);
        for (const QString& entry : model.alternateAXIdentifierApps()) {
            auto* row = new QWidget(entries);
            row->setObjectName(u"alternateAXEntry:"_s + entry);
            shell::notePaintsOf(*row, lcSettings());
            auto* layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto* name = new QLabel(alternateAXAppDisplayName(model, entry, workspace), row);
            name->setObjectName(u"entryText"_s);
            // A label guesses the text format by default, and an application name that looks like
            // markup would be rendered as such.
            name->setTextFormat(Qt::PlainText);
            layout->addWidget(name, 0, Qt::AlignVCenter);
            layout->addStretch(1);
            auto* remove = new QToolButton(row);
            remove->setObjectName(u"removeEntry"_s);
            remove->setAutoRaise(true);
            remove->setIcon(removeRowGlyph(remove->palette().color(QPalette::WindowText)));
            remove->setToolTip(u"Remove"_s);
            // The entry is captured as a copy because the row outlives the loop, and removal goes
            // by the stored identifier, not by the name on the label.
            QObject::connect(remove, &QToolButton::clicked, remove,
                [&model, entry] { tracking::removeAlternateAXIdentifierApp(model, entry); });
            layout->addWidget(remove, 0, Qt::AlignVCenter);
            rows->addWidget(row);
        }
        // By the rows made, not by the layout: rows added to a shown list are still hidden until
        // the layout shows them, and a list hidden for that would stay hidden.
        entries->setHidden(rows->count() == 0);
    };
    model.onChange(setting::alternateAXIdentifierApps, entries, build);
    // A listed application that starts or quits shows its name or its identifier.
    model.onChange(state::runningApps, entries, build);
    build();
    column.addWidget(entries);
}

} // namespace

void blacklistRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    blacklistEntryRows(column, body, in);
    blacklistAddRow(column, body, in);
}

void alternateAXRows(QVBoxLayout& column, QWidget& body, const ExpertLowerRowsInputs& in)
{
    column.addWidget(paddedDivider(body));
    alternateAXHeaderRow(column, body, in);
    alternateAXRunningAppRow(column, body, in);
    column.addWidget(paddedDivider(body));
    alternateAXEntryRows(column, body, in);
    column.addWidget(paddedDivider(body));
}

void openAlternateAXListWindow(const ExpertLowerRowsInputs& in, QWidget* settingsWindow)
{
    if (!in.tracking || !in.scripting)
        return;
    // The pending choice is dropped before the window is made, and the report at the end of this
    // method lets the card catch up with the changed state.
    in.state.selectedAlternateAXBundleID.clear();
    const QSize size = alternateAXListWindowSize(in.model);
    showAlternateAXListWindow(
        u"Alternate AX Identifier Apps"_s,
        [in](std::function<void()> close, QWidget* panel) {
            return new DezeAlternateAXListWindow({ .model = in.model,
                                                     .tracking = *in.tracking,
                                                     .scripting = *in.scripting,
                                                     .requests = in.requests,
                                                     .close = std::move(close) },
                panel);
        },
        size.width(), size.height(), settingsWindow);
    if (in.tabStateChanged)
        in.tabStateChanged();
}

} // namespace deze::settings
