#pragma once

#include <QWidget>

namespace deze {

class AppModel;

// The chosen All Windows glyph ("allWindowsGlyph"); nothing for "None".
class DezeAllWindowsGlyphView final : public QWidget {
    Q_OBJECT
public:
    explicit DezeAllWindowsGlyphView(AppModel& model, QWidget* parent = nullptr);

    // Draws something: a glyph is stored.
    bool drawsGlyph() const;
    QSize sizeHint() const override { return { 16, 16 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppModel& model_;
};

} // namespace deze
