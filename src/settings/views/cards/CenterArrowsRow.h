#pragma once

#include <QToolButton>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace deze {
class AppModel;
}

namespace deze::settings {

struct BehaviorAnimationInputs;

// The 26-point tile that shows the chosen centre-arrow glyph: the program's own image for an
// "img:" glyph, a known symbol in the glyph colour, anything else (also an image it lacks) as
// text.
class CenterArrowGlyphTile final : public QToolButton {
    Q_OBJECT
public:
    enum class Kind { Image, Symbol, Text };
    using ImageSource = std::function<std::optional<QImage>(const QString&, double, double)>;

    CenterArrowGlyphTile(AppModel& model, ImageSource images, QWidget* parent = nullptr);

    Kind shownKind() const;
    QSize sizeHint() const override { return { 26, 26 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    AppModel& model_;
    ImageSource images_;
};

// The Center Arrows row: usable only with the tabs in the centre; elsewhere dimmed to half with
// a help text, its values kept.
void centerArrowsRow(QHBoxLayout& row, const BehaviorAnimationInputs& inputs);

} // namespace deze::settings
