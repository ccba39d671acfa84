/*
 * Builds and fills small widgets for lists and pickers, and opens and closes the methods sheet
 * through a flag in SettingsTabState. Picker entries carry their stored text as item data, which
 * selectListValue later searches. Rows and sheets report back through callbacks given by the
 * caller, and an empty callback is skipped.
 */
#include "settings/views/ListRows.h"

#include "launchers/views/QuicklyLaunchMethodsPanel.h"
#include "settings/ApplicationListEditing.h"
#include "settings/SettingsLog.h"
#include "settings/SettingsTabState.h"
#include "settings/views/DezeAlternateAXListWindow.h"
#include "shell/views/StatusPaintNote.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

// Title and data are the same string, so selectListValue finds the entry by the text the user
// sees.
void optionRowText(QComboBox& picker, const QString& option)
{
    picker.addItem(option, option);
}

void addListOptions(QComboBox& picker, const QList<ListOption>& options)
{
    for (const auto& option : options)
        picker.addItem(option.title, option.value);
}

// With a, b and c stored, "b" selects index 1 and "x" leaves -1, which clears the selection. Of
// duplicates, the first wins.
void selectListValue(QComboBox& picker, const QString& value)
{
    // Keeps a selection made by code from reaching handlers as if the user had picked it.
    const QSignalBlocker quiet(&picker);
    // Exact match on the stored text: QComboBox::findData compares variants, which would do.
    int found = -1;
    for (int i = 0; i < picker.count() && found < 0; ++i)
        if (picker.itemData(i).toString() == value)
            found = i;
    picker.setCurrentIndex(found);
}

void removableTextRow(QHBoxLayout& row, const QString& text, std::function<void(const QString&)> remove)
{
    QWidget* parent = row.parentWidget();
    auto* name = new QLabel(text, parent);
    name->setObjectName(u"entryText"_s);
    // An entry holding markup such as "<b>" shows as typed instead of being rendered.
    name->setTextFormat(Qt::PlainText);
    row.addWidget(name, 0, Qt::AlignVCenter);
    row.addStretch(1);
    auto* button = new QToolButton(parent);
    button->setObjectName(u"removeEntry"_s);
    button->setAutoRaise(true);
    button->setIcon(removeRowGlyph(button->palette().color(QPalette::WindowText)));
    button->setToolTip(u"Remove"_s);
    button->setAccessibleName(u"Remove "_s + text);
    shell::notePaintsOf(*button, lcSettings(), u"remove:"_s + text);
    // The text and the callback are held by the connection itself, so the caller's own copies may
    // go once the row is built.
    QObject::connect(button, &QToolButton::clicked, button, [text, remove = std::move(remove)] {
        if (remove)
            remove(text);
    });
    row.addWidget(button, 0, Qt::AlignVCenter);
}

QLabel* expertSettingsDisclosureLabel(QWidget* parent)
{
    auto* label = new QLabel(u"Expert Settings"_s, parent);
    label->setObjectName(u"expertSettingsLabel"_s);
    QFont caption = label->font();
    // Scales the inherited size, so a 12 point font gives 10.2 and the caption follows the
    // parent's font.
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    caption.setWeight(QFont::DemiBold);
    label->setFont(caption);
    return label;
}

QLabel* secondaryCaption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setTextFormat(Qt::PlainText);
    QFont caption = label->font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    label->setFont(caption);
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

void closeQuicklyLaunchMethodsSheet(SettingsTabState& state)
{
    state.showingQuicklyLaunchMethods = false;
}

QWidget* makeQuicklyLaunchMethodsSheet(AppModel& model, shell::Requests& requests, SettingsTabState& state,
    std::function<void()> close, QWidget* parent)
{
    // The flag is cleared before the presenter's close runs, so that code already finds the sheet
    // marked as closed. The state is captured by reference and must outlive the panel.
    return new launchers::QuicklyLaunchMethodsPanel(
        model, requests,
        [&state, close = std::move(close)] {
            closeQuicklyLaunchMethodsSheet(state);
            if (close)
                close();
        },
        parent);
}

} // namespace deze::settings
