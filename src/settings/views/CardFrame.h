#pragma once

#include <QWidget>

class QVBoxLayout;

namespace deze::settings {

// An option card: its label above its body, 10 points apart, padded 12 points, drawn by
// SettingsCardGroupBoxStyle in the palette of the Settings window it sits in. A card without a
// body shows its label only.
class CardFrame final : public QWidget {
    Q_OBJECT
public:
    // A plain title in the headline font; `sectionCardHeader` gives a collapsible card its own.
    explicit CardFrame(const QString& title = {}, QWidget* parent = nullptr);

    void setLabel(QWidget* label);
    QWidget* label() const { return label_; }
    // Replaces the body (the old one is deleted); none leaves the card with its label only.
    void setBody(QWidget* body);
    QWidget* body() const { return body_; }

signals:
    // Something the card's builders read changed: they look again.
    void evaluate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QVBoxLayout* column_;
    QWidget* label_ = nullptr;
    QWidget* body_ = nullptr;
};

} // namespace deze::settings
