/*
 * Stacks a label and a body in one padded column and paints the card behind them. The card owns
 * both parts: setLabel and setBody delete the part they replace, and the constructor goes through
 * setLabel for its plain heading.
 */
#include "settings/views/CardFrame.h"

#include "settings/views/SettingsCardGroupBoxStyle.h"
#include "shell/views/SettingsPaletteScope.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace deze::settings {

CardFrame::CardFrame(const QString& title, QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("settingsCard"));
    column_ = new QVBoxLayout(this);
    constexpr int padding = SettingsCardGroupBoxStyle::padding;
    column_->setContentsMargins(padding, padding, padding, padding);
    column_->setSpacing(SettingsCardGroupBoxStyle::spacing);
    auto* heading = new QLabel(title, this);
    QFont headline = heading->font();
    headline.setBold(true);
    heading->setFont(headline);
    setLabel(heading);
}

// The old label is deleted first, so the new one must be another widget. Null leaves the card
// without a label.
void CardFrame::setLabel(QWidget* label)
{
    delete label_;
    label_ = label;
    if (label_) {
        label_->setParent(this);
        // Spans the card's width, its content on the left.
        label_->setSizePolicy(QSizePolicy::Expanding, label_->sizePolicy().verticalPolicy());
        // Index 0 keeps the label on top even when a body is already there.
        column_->insertWidget(0, label_);
    }
}

void CardFrame::setBody(QWidget* body)
{
    delete body_;
    body_ = body;
    if (body_) {
        body_->setParent(this);
        column_->addWidget(body_);
        body_->show();
    }
}

void CardFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    SettingsCardGroupBoxStyle::paint(painter, QRectF(rect()), shell::settingsPaletteOf(this), palette());
}

} // namespace deze::settings
