#include "launchers/views/EditorParts.h"

#include "appearance/Glyphs.h"

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstdlib>

namespace deze::launchers::editor {

QIcon glyphIcon(const QWidget& on, const QString& symbol, double size)
{
    return appearance::Glyphs::icon(symbol, size, appearance::GlyphWeight::Regular,
        on.palette().color(QPalette::WindowText), on.devicePixelRatioF());
}

QToolButton* toolButton(QWidget* parent, const QString& symbol, const QString& title, const QString& name)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setIcon(glyphIcon(*parent, symbol));
    if (!title.isEmpty()) {
        button->setText(title);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    return button;
}

QFont scaled(QFont font, double factor, bool semibold)
{
    font.setPointSizeF(font.pointSizeF() * factor);
    if (semibold)
        font.setWeight(QFont::DemiBold);
    return font;
}

QLabel* secondaryLabel(const QString& text, double factor, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(scaled(label->font(), factor));
    label->setForegroundRole(QPalette::PlaceholderText);
    return label;
}

QWidget* emptyState(QWidget* host, const QWidget& style, const QString& symbol, const QString& title, const QString& hint)
{
    auto* empty = new QWidget(host);
    empty->setObjectName(QStringLiteral("emptyState"));
    empty->setMinimumHeight(220);
    auto* stack = new QVBoxLayout(empty);
    stack->setSpacing(8);
    stack->addStretch(1);
    auto* glyph = new QLabel(empty);
    glyph->setPixmap(glyphIcon(style, symbol, 28).pixmap(36, 36));
    glyph->setAlignment(Qt::AlignCenter);
    stack->addWidget(glyph);
    auto* heading = secondaryLabel(title, 1.0, empty);
    heading->setAlignment(Qt::AlignCenter);
    stack->addWidget(heading);
    auto* line = secondaryLabel(hint, 0.85, empty);
    line->setAlignment(Qt::AlignCenter);
    stack->addWidget(line);
    stack->addStretch(1);
    return empty;
}

void clearRows(QVBoxLayout& rows)
{
    while (QLayoutItem* item = rows.takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void Selection::select(const QString& id, Qt::KeyboardModifiers modifiers, const QStringList& shown)
{
    if (modifiers.testFlag(Qt::ShiftModifier) && anchor) {
        const qsizetype a = shown.indexOf(*anchor);
        const qsizetype b = shown.indexOf(id);
        if (a >= 0 && b >= 0) {
            const auto range = shown.mid(std::min(a, b), std::abs(a - b) + 1);
            ids = QSet<QString>(range.begin(), range.end());
            return;
        }
    }
    if (modifiers.testFlag(Qt::ControlModifier)) {
        if (!ids.remove(id))
            ids.insert(id);
    } else {
        ids = { id };
    }
    anchor = id;
}

QStringList Selection::inOrder(const QStringList& shown) const
{
    QStringList in;
    for (const QString& id : shown)
        if (ids.contains(id))
            in.append(id);
    return in;
}

} // namespace deze::launchers::editor
