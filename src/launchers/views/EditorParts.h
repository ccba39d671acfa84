#pragma once

// What the Quickly Launch and Favorites editors are both made of: their small controls, the
// empty list's notice and the row selection. Main thread.

#include <QFont>
#include <QIcon>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

class QFrame;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

namespace deze::launchers::editor {

// A symbol in the widget's text colour.
QIcon glyphIcon(const QWidget& on, const QString& symbol, double size = 13);
// A toolbar button with its symbol, and its title beside it when there is one.
QToolButton* toolButton(QWidget* parent, const QString& symbol, const QString& title, const QString& name);
QFont scaled(QFont font, double factor, bool semibold = false);
// A text in the placeholder colour, `factor` times the standard size.
QLabel* secondaryLabel(const QString& text, double factor, QWidget* parent);

// The notice of an empty list: a large symbol, a title and a hint, centred.
QWidget* emptyState(QWidget* host, const QWidget& style, const QString& symbol, const QString& title, const QString& hint);
// Takes every row out of the list and deletes it.
void clearRows(QVBoxLayout& rows);

// The selected rows: a click selects one, Control adds or takes one away, Shift selects from the
// anchor to the row in the order shown.
struct Selection {
    QSet<QString> ids;
    std::optional<QString> anchor;

    void select(const QString& id, Qt::KeyboardModifiers modifiers, const QStringList& shown);
    // The selected ones, in the order shown.
    QStringList inOrder(const QStringList& shown) const;
};

} // namespace deze::launchers::editor
