#pragma once

#include <QWidget>

class QCheckBox;

namespace deze {
class AppModel;
class DezeAllWindowsGlyphView;
} // namespace deze

namespace deze::settings {

// "Use the ALL Windows Tab" and the tab's glyph. Follows "allWindowsTabEnabled" wherever it is
// changed, so a compact toggle shown beside it agrees at once.
class AllWindowsTabToggle final : public QWidget {
    Q_OBJECT
public:
    explicit AllWindowsTabToggle(AppModel& model, QWidget* parent = nullptr);

    QCheckBox& box() const { return *box_; }
    DezeAllWindowsGlyphView& glyph() const { return *glyph_; }

private:
    QCheckBox* box_;
    DezeAllWindowsGlyphView* glyph_;
};

// The same setting as a small pill: the box without its title, a divider, the glyph and "Tab",
// with the full title as its tooltip; it never stretches.
class AllWindowsTabCompactToggle final : public QWidget {
    Q_OBJECT
public:
    explicit AllWindowsTabCompactToggle(AppModel& model, QWidget* parent = nullptr);

    QCheckBox& box() const { return *box_; }
    DezeAllWindowsGlyphView& glyph() const { return *glyph_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCheckBox* box_;
    DezeAllWindowsGlyphView* glyph_;
};

} // namespace deze::settings
