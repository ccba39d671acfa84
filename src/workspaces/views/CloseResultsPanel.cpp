/*
 * Builds one small panel on the first report and reuses it for the next, changing its text and
 * position. The pointer to the panel clears itself if the widget is deleted elsewhere, and the
 * next report then builds a new one.
 */
#include "workspaces/views/CloseResultsPanel.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextEdit>

namespace deze::workspaces {

CloseResultsPanel::CloseResultsPanel() = default;

CloseResultsPanel::~CloseResultsPanel()
{
    // The text field is a child of the panel and goes with it; before the first report this
    // deletes null, which does nothing.
    delete panel_;
}

void CloseResultsPanel::showCloseResults(const QString& message)
{
    if (!panel_) {
        auto* panel = new QWidget(nullptr,
            Qt::Tool | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus | Qt::WindowTitleHint
                | Qt::WindowCloseButtonHint);
        panel->setAttribute(Qt::WA_ShowWithoutActivating);
        panel->setWindowTitle(QStringLiteral("Close results"));
        panel->setFixedSize(440, 110);
        text_ = new QTextEdit(panel);
        text_->setGeometry(12, 10, 416, 90);
        text_->setReadOnly(true);
        text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        text_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        text_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        text_->setLineWrapMode(QTextEdit::WidgetWidth);
        QFont font = text_->font();
        font.setPixelSize(13);
        text_->setFont(font);
        panel_ = panel;
    }
    text_->setPlainText(message);
    QWidget* panel = panel_.data();
    // Half the fixed size, 220 by 55, is taken off the centre. Without a primary screen the panel
    // is shown unmoved.
    if (const auto* screen = QGuiApplication::primaryScreen())
        panel->move(screen->availableGeometry().center() - QPoint(440 / 2, 110 / 2));
    panel->show();
    panel->raise();
}

QString CloseResultsPanel::text() const
{
    return text_ ? text_->toPlainText() : QString();
}

} // namespace deze::workspaces
