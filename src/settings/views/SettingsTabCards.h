#pragma once

#include "settings/views/SettingRows.h"
#include "shell/SettingBinding.h"

#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QPushButton;
class QToolButton;

namespace deze::shell {
class Requests;
}

namespace deze::settings {

class CardFrame;

// A card that opens and closes with its flag; without content it shows its header, disabled.
CardFrame* collapsibleCard(const QString& objectName, const QString& title,
    shell::SettingBinding<bool> expanded, const CardContent& content, shell::Requests& requests,
    QWidget* parent);
// A card of the developer section: its glyph and title over its always-open body.
CardFrame* developerCard(const QString& objectName, const QString& title, const QString& glyph,
    const CardContent& content, QWidget* parent);

// "Developer & Expert Settings" in orange, the chevron that shows and hides the section, and
// "Restart Deze" while the section is closed.
class DeveloperHeaderRow final : public QWidget {
    Q_OBJECT
public:
    DeveloperHeaderRow(std::function<void()> restart, QWidget* parent = nullptr);

    void setExpanded(bool expanded);
    QToolButton& chevron() const { return *chevron_; }
    QPushButton& restartButton() const { return *restart_; }

signals:
    void toggleRequested();

private:
    QToolButton* chevron_ = nullptr;
    QPushButton* restart_ = nullptr;
};

} // namespace deze::settings
