/*
 * Builds the rows and dividers of a card body; each row is a child widget of `body` that joins the
 * column, and the caller fills the layout it gets back.
 */
#include "shell/views/CardRowLayout.h"

#include "shell/views/SettingsSearchRow.h"
#include "shell/views/SunkenLine.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace deze::shell {

QHBoxLayout* searchableRow(QVBoxLayout& column, QWidget& body, const QString& target, int spacing)
{
    auto* row = new SettingsSearchRow(target, nullptr, &body);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    column.addWidget(row);
    return layout;
}

QHBoxLayout* plainRow(QVBoxLayout& column, QWidget& body, int spacing)
{
    auto* row = new QWidget(&body);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // A negative spacing, which is the default, leaves the gap to the widget style.
    if (spacing >= 0)
        layout->setSpacing(spacing);
    column.addWidget(row);
    return layout;
}

void rowDivider(QVBoxLayout& column, QWidget& body)
{
    column.addWidget(shell::sunkenLine(&body));
}

// Unlike rowDivider, this adds the line to no layout; the caller places it.
QFrame* verticalDivider(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::VLine);
    line->setFixedHeight(16);
    return line;
}

} // namespace deze::shell
