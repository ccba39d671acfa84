#pragma once

#include "appearance/Glyphs.h"

#include <QAbstractButton>
#include <QColor>

namespace deze::taskbar {

// A small taskbar button: a glyph (or a short text) that grows about its centre while hovered
// when zoom is on, over a faint rounded plate while hovered when highlights are on.
class HoverZoomButton final : public QAbstractButton {
    Q_OBJECT
public:
    struct Style {
        QColor ink = Qt::white;
        bool highlightsEnabled = true;
        bool zoomEnabled = false;
        double zoomScale = 1;
        double paletteOpacity = 1;
        bool operator==(const Style&) const = default;
    };

    HoverZoomButton(
        QString symbol, double pointSize, appearance::GlyphWeight weight, QWidget* parent = nullptr);

    void setStyle(const Style& style);
    void setSymbol(const QString& symbol);
    const QString& symbol() const { return symbol_; }
    // Text drawn instead of a glyph (the snapshot stopwatch), or after it when the button has
    // both (a titled button).
    void setLabelText(const QString& text);
    void setLabelColor(const QColor& color);
    void setLabelOpacity(double opacity);
    // Moves the label within the button (points, y down).
    void setLabelOffset(QPointF offset);
    bool isHovered() const { return hovered_; }
    // With a text: room for the glyph, the text in its own font and a little space around them.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    QFont labelFont() const;
    double glyphWidth() const;

    QString symbol_;
    QString text_;
    double pointSize_;
    appearance::GlyphWeight weight_;
    Style style_;
    std::optional<QColor> labelColor_;
    double labelOpacity_ = 1;
    QPointF labelOffset_;
    bool hovered_ = false;
};

} // namespace deze::taskbar
