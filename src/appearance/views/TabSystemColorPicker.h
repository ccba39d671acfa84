#pragma once

#include <QColor>
#include <QColorDialog>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

namespace deze::appearance {

// The one colour panel behind every "Color Picker…" entry: a non-modal colour dialog without an
// alpha channel that hands every colour the user moves to, as a custom tab-colour name, to the
// caller that opened it last. Closing the panel clears nothing. The composition makes one for the
// whole program and hands it to the views that offer the entry.
class TabSystemColorPicker final : public QObject {
    Q_OBJECT
public:
    using Apply = std::function<void(const std::optional<QString>&)>;

    TabSystemColorPicker() = default;
    // The panel goes with the picker.
    ~TabSystemColorPicker() override;

    // Starts from `initialName`'s colour (a panel opened before keeps its colour for "Default" or
    // none) and sends every later change to `apply`; the panel comes up on the next event-loop
    // turn, the program activated.
    void present(const std::optional<QString>& initialName, Apply apply);

    // The panel, once it was brought up.
    QColorDialog* panel() const { return panel_; }
    const std::optional<QColor>& initialColor() const { return initialColor_; }

private:
    void showPanel();
    void colorChanged(const QColor& color);

    Apply apply_;
    std::optional<QColor> initialColor_;
    QPointer<QColorDialog> panel_;
};

} // namespace deze::appearance
