#include "settings/views/SettingsTabView.h"

#include "settings/views/PermissionsRow.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// Controls that do something with Return themselves.
bool takesReturn(const QWidget* widget)
{
    return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget)
        || qobject_cast<const QPlainTextEdit*>(widget) || qobject_cast<const QAbstractItemView*>(widget)
        || qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget);
}

} // namespace

SettingsTabView::SettingsTabView(Inputs inputs, QWidget* parent) : QWidget(parent)
{
    setObjectName(u"settingsTabView"_s);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(u"settingsTabScroll"_s);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* page = new QWidget(scroll);
    page->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(12);
    AppModel& model = inputs.header.model;
    header_ = new SettingsHeader(std::move(inputs.header), page);
    column->addWidget(header_);
    permissions_ = new PermissionsRow(model, inputs.permissions, inputs.requests, page);
    column->addWidget(permissions_);
    column->addStretch(1);
    scroll->setWidget(page);
    outer->addWidget(scroll);

    // Not a default button: a control that takes Return keeps it.
    for (const auto key : { Qt::Key_Return, Qt::Key_Enter }) {
        auto* shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(
            shortcut, &QShortcut::activated, this, [this, shortcut, key] { returnPressed(*shortcut, key); });
    }
}

void SettingsTabView::returnPressed(QShortcut& shortcut, Qt::Key key)
{
    QWidget* focus = QApplication::focusWidget();
    if (focus && takesReturn(focus)) {
        // Handed on with the shortcut out of the way, so the key reaches the control itself.
        shortcut.setEnabled(false);
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, u"\r"_s);
        QCoreApplication::sendEvent(focus, &press);
        shortcut.setEnabled(true);
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focus);
        button && button != header_->saveButton() && isAncestorOf(button)) {
        button->click();
        return;
    }
    header_->saveButton()->click();
}

} // namespace deze::settings
