#pragma once

#include "install/onboarding/DezePermissionState.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace deze::install {

class DezePermissionApplicationDragView;
class DezePermissionController;

// What the helper beside the settings application shows, 580 × 116: Back, the instruction, the
// row to drag into the privacy list and a small guide picture, for Accessibility while that step
// runs and for Screen Recording otherwise.
class DezePermissionDragHelper final : public QWidget {
    Q_OBJECT
public:
    explicit DezePermissionDragHelper(DezePermissionController& controller, QWidget* parent = nullptr);

    static QString instruction(bool accessibility, const QString& fileName);
    static QString rowAccessibleName(bool accessibility, const QString& fileName);
    static QString rowToolTip(bool accessibility);
    static QString stripGuide(bool accessibility);

    QLabel& instructionLabel() const { return *instruction_; }
    DezePermissionApplicationDragView& row() const { return *row_; }
    QPushButton& backButton() const { return *back_; }
    bool showsAccessibility() const { return accessibility_; }

    void refresh();
    QSize sizeHint() const override { return { 580, 116 }; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    DezePermissionController& controller_;
    QPushButton* back_;
    QLabel* instruction_;
    DezePermissionApplicationDragView* row_;
    QWidget* guide_;
    bool accessibility_ = false;
};

} // namespace deze::install
