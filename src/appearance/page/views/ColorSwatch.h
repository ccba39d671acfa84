#pragma once

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include <optional>

namespace deze::appearance {

// The small chip that shows a colour name on the colours page: a rounded 34 × 20 chip in the
// colour, a red cross and "None" for something without a colour of its own, and the white slash
// while the overlays are untinted glass. Takes no clicks of its own.
class ColorSwatch final : public QWidget {
    Q_OBJECT
public:
    struct Look {
        std::optional<QString> colorName;
        bool none = false;
        bool untintedGlass = false;
        friend bool operator==(const Look&, const Look&) = default;
    };
    static constexpr QSize chipSize { 34, 20 };
    static constexpr int labelWidth = 44;

    explicit ColorSwatch(Look look, QWidget* parent = nullptr);
    void setLook(const Look& look);
    const Look& look() const { return look_; }

    // The colour a name shows: the task colours their system colours, a valid custom colour its
    // own, anything else (and "Default", and none) the palette's control background.
    static QColor swatchColor(const std::optional<QString>& name, const QPalette& palette);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Look look_;
};

} // namespace deze::appearance
