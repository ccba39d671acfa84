#pragma once

#include <QWidget>

namespace deze::install {

// The round symbol at the left of a permission card, 58 × 58: emphasised (a cyan-to-blue disc,
// a white ring and the symbol in white) for Accessibility, else the plain symbol.
class DezePermissionSymbol final : public QWidget {
public:
    DezePermissionSymbol(QString symbol, bool accessibility, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString symbol_;
    bool accessibility_;
};

} // namespace deze::install
