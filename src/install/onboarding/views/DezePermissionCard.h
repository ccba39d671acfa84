#pragma once

#include "install/onboarding/DezePermissionState.h"
#include "platform/Clock.h"
#include "platform/Scheduler.h"
#include "shell/AnimatedValue.h"

#include <QPixmap>
#include <QWidget>

#include <functional>

class QPushButton;
class QStyle;

namespace deze::install {

// One permission of the setup window, 100 high: its symbol, title, badge and explanation, a
// guide picture and "Allow" (or "Done" once granted); while the user grants it in the settings, a
// dashed "COMPLETE IN SYSTEM SETTINGS" placeholder instead. Between the two forms it cross-fades
// in 0.25 s, the row form growing from 97 % about the centre as it comes and shrinking as it goes.
class DezePermissionCard final : public QWidget {
    Q_OBJECT
public:
    struct Content {
        QString title;
        QString badge;
        QString symbol;
        QString subtitle;
        DezePermissionState::Step step;
        QString guideImage; // a resource path
        bool accessibility; // the Accessibility card: the emphasised symbol and border
    };

    DezePermissionCard(Content content, QStyle& pillStyle, platform::Clock& clock, platform::Scheduler& scheduler,
        std::function<void()> allow, QWidget* parent = nullptr);
    static constexpr double transitionSeconds = 0.25;

    // From the state: granted, the placeholder form, and whether "Allow" may be pressed.
    void show(bool granted, bool placeholder, bool allowEnabled);
    bool granted() const { return granted_; }
    bool showsPlaceholder() const { return placeholder_; }
    QPushButton* allowButton() const { return allow_; }
    // The border and shadow of the card's current form.
    QColor borderColor() const;
    double borderWidth() const;
    QColor shadowColor() const;
    double shadowRadius() const;
    double shadowOffset() const;
    // How much of the row form shows, 0 (the placeholder) to 1, and its scale, while they change.
    double rowFormPresence() const;
    double rowFormScale() const;
    bool isChangingForm() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintPlaceholder(QPainter& painter);
    void paintRowFormGround(QPainter& painter);
    QPixmap rowFormPicture();
    void settleForm();

    Content content_;
    platform::Clock& clock_;
    platform::Scheduler& scheduler_;
    shell::AnimatedValue presence_ { 1.0 };
    shell::FrameTicker ticker_;
    QPixmap rowPicture_; // the row form drawn once while the forms change
    QWidget* row_;
    QPushButton* allow_;
    QWidget* done_; // "Done" with its check mark
    bool granted_ = false;
    bool placeholder_ = false;
};

} // namespace deze::install
