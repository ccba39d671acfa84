#pragma once

#include "shell/views/StatusPaintNote.h"
#include <QAbstractButton>

#include <QColor>
#include <QWidget>

#include <optional>

namespace deze::settings {

// The page colour of the built-in look: a dark grey of 40/255 where the desktop's colours are
// dark, else the window colour of the application palette.
QColor builtInPageBackground();

// A tab of the Settings window's tab row: a folder tab with rounded top corners whose selected
// form joins the page below it.
class FolderTabButton final : public QAbstractButton {
    Q_OBJECT
public:
    // How the label shows: the title as text, a glyph alone (in an 18-point frame), the glyph
    // with the title, or the combined list's glyph alone.
    enum class Label { Title, Glyph, GlyphAndTitle, CombinedGlyph };

    explicit FolderTabButton(const QString& text, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // `symbol` is a glyph name of the symbol table; unused for Title and CombinedGlyph.
    void setLabel(Label label, const QString& symbol = QString());
    Label label() const { return label_; }
    const QString& symbol() const { return symbol_; }
    QSize sizeHint() const override;
    // The colour a selected tab is filled with.
    static QColor tabColor(const QWidget* within);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QPainterPath shape() const;
    bool selected_ = false;
    // Where it was painted, in the Settings log, for a look from outside.
    shell::StatusPaintNote paintNote_;
    Label label_ = Label::Title;
    QString symbol_;
};

// The glyph of the combined Quickly Launch and Favorites tab: a bolt with a small star over its
// top right corner.
class CombinedListGlyph final : public QWidget {
    Q_OBJECT
public:
    explicit CombinedListGlyph(QWidget* parent = nullptr);
    QSize sizeHint() const override;
    // The glyph drawn into `rect` (its bolt at the bottom left) at the text size `pointSize`.
    static void paint(QPainter& painter, const QRectF& rect, double pointSize, const QColor& ink);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The palette's text colour on a view's text; without one the text keeps its own colour.
void applySettingsTextColor(QWidget& widget, const std::optional<QColor>& color);

} // namespace deze::settings
