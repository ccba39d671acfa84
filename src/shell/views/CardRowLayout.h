#pragma once

#include <QString>

class QFrame;
class QHBoxLayout;
class QVBoxLayout;
class QWidget;

namespace deze::shell {

// The pieces the card bodies are laid out with.

// A row the settings search can reach: a horizontal stack inside a SettingsSearchRow, added to
// the column.
QHBoxLayout* searchableRow(QVBoxLayout& column, QWidget& body, const QString& target, int spacing = 12);
// A plain horizontal row added to the column.
QHBoxLayout* plainRow(QVBoxLayout& column, QWidget& body, int spacing = -1);
void rowDivider(QVBoxLayout& column, QWidget& body);
// A vertical line 16 points high between controls of one row.
QFrame* verticalDivider(QWidget* parent);

} // namespace deze::shell
