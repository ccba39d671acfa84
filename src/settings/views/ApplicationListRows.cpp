/*
 * Builds the policy pop-up, the add row and the removable entry rows over one
 * ApplicationListEditing, and refills them from it on request. A user's choice goes straight to
 * the editing object, and the caller's callback then runs so that it can show the controls again;
 * nothing here watches the model. The connections hold the editing object by reference, so it must
 * live as long as the controls can be used. The name picked for adding is kept in the tab state's
 * selectedGroupingApp, so it outlasts a refill of the pop-up.
 */
#include "settings/views/ApplicationListRows.h"

#include "settings/ApplicationListEditing.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsTabState.h"
#include "settings/views/ListRows.h"
#include "shell/views/StatusPaintNote.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QComboBox* applicationListPolicyPicker(
    ApplicationListEditing& editing, int width, QWidget* parent, std::function<void(bool closes)> chosen)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(u"applicationListPolicy"_s);
    if (width > 0)
        picker->setFixedWidth(width);
    addListOptions(*picker, ApplicationListEditing::policyOptions(editing.mode()));
    // activated comes only from a user's choice, so selecting the stored policy from code never
    // writes it back.
    QObject::connect(
        picker, &QComboBox::activated, picker, [picker, &editing, chosen = std::move(chosen)](int index) {
            const bool closes = editing.setApplicationListPolicy(picker->itemData(index).toString());
            if (chosen)
                chosen(closes);
        });
    showApplicationListPolicy(*picker, editing);
    return picker;
}

void showApplicationListPolicy(QComboBox& picker, const ApplicationListEditing& editing)
{
    // A stored policy that no entry names shows no selection.
    selectListValue(picker, editing.policy());
}

ApplicationAddControls applicationAddControls(ApplicationListEditing& editing, const QString& placeholder,
    int width, QWidget* parent, std::function<void()> changed)
{
    auto* picker = new QComboBox(parent);
    picker->setObjectName(u"selectedGroupingApp"_s);
    // Kept on the widget because showApplicationAddControls() gets only the controls and has to
    // put this first entry back at every refill.
    picker->setProperty("placeholder", placeholder);
    if (width > 0)
        picker->setFixedWidth(width);
    auto* add = new QPushButton(u"Add"_s, parent);
    add->setObjectName(u"addApplication"_s);
    shell::notePaintsOf(*picker, lcSettings());
    shell::notePaintsOf(*add, lcSettings());
    const ApplicationAddControls controls { picker, add };
    // Choosing the placeholder stores its empty value, which turns "Add" off again.
    QObject::connect(picker, &QComboBox::activated, picker, [controls, &editing](int index) {
        editing.state().selectedGroupingApp = controls.picker->itemData(index).toString();
        showApplicationAddControls(controls, editing);
    });
    QObject::connect(add, &QPushButton::clicked, add, [&editing, changed = std::move(changed)] {
        editing.addApplicationListEntry();
        if (changed)
            changed();
    });
    showApplicationAddControls(controls, editing);
    return controls;
}

void showApplicationAddControls(const ApplicationAddControls& controls, const ApplicationListEditing& editing)
{
    QComboBox& picker = *controls.picker;
    // A reference into the tab state: clearing it below changes the shared choice, although
    // `editing` is const here.
    QString& chosen = editing.state().selectedGroupingApp;
    const QStringList names = editing.applicationListRunningAppOptions();
    // A choice that is listed meanwhile goes back to the placeholder.
    if (!names.contains(chosen, Qt::CaseSensitive))
        chosen.clear();
    {
        const QSignalBlocker quiet(&picker);
        picker.clear();
        picker.addItem(picker.property("placeholder").toString(), QString());
        for (const QString& name : names)
            optionRowText(picker, name);
    }
    selectListValue(picker, chosen);
    controls.add->setEnabled(!chosen.isEmpty());
}

void showApplicationListEntries(
    QVBoxLayout& rows, ApplicationListEditing& editing, const std::function<void()>& changed)
{
    // A row's own button may be what changed the list: old rows go on the next turn.
    while (auto* item = rows.takeAt(0)) {
        // Taking an item out of the layout leaves its widget on screen, so the widget is hidden
        // now and deleted later. The item itself belongs to the caller after takeAt().
        if (auto* widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    QWidget* parent = rows.parentWidget();
    for (const QString& name : editing.entries()) {
        auto* entry = new QWidget(parent);
        entry->setObjectName(u"entry:"_s + name);
        auto* row = new QHBoxLayout(entry);
        row->setContentsMargins(0, 0, 0, 0);
        // `changed` is copied into the handler, since the caller may pass a temporary that is gone
        // by the time the button is clicked.
        removableTextRow(*row, name, [&editing, changed](const QString& text) {
            editing.removeApplicationListEntry(text);
            if (changed)
                changed();
        });
        rows.addWidget(entry);
        // A child made under a parent already on screen does not appear with it; before that, the
        // parent's own show brings the rows up.
        if (parent->isVisible())
            entry->show();
    }
}

} // namespace deze::settings
