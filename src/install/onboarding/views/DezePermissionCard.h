#pragma once

#include "install/onboarding/DezePermissionState.h"

#include <QWidget>

#include <functional>

class QPushButton;
class QStyle;

namespace deze::install {

// One permission of the setup window, 100 high: its symbol, title, badge and explanation, a
// guide picture and "Allow" (or "Done" once granted); while the user grants it in the settings, a
// dashed "COMPLETE IN SYSTEM SETTINGS" placeholder instead.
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

    DezePermissionCard(Content content, QStyle& pillStyle, std::function<void()> allow, QWidget* parent = nullptr);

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

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Content content_;
    QWidget* row_;
    QPushButton* allow_;
    QWidget* done_; // "Done" with its check mark
    bool granted_ = false;
    bool placeholder_ = false;
};

} // namespace deze::install
