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

class SettingsCard;

// The bodies of the Settings tab's option cards, made by the composition from each card's own
// builder. An empty entry leaves its card showing its header, disabled.
struct SettingsCardContents {
    CardContent taskbarOptions;
    CardContent behaviorAnimation;
    // "Transparency, Icons & Colors" comes whole, frame and all, for its expansion flag.
    std::function<SettingsCard*(shell::SettingBinding<bool> expanded, QWidget* parent)>
        transparencyIconsColors;
    CardContent notificationsBadges;
    CardContent pivoSwitcherOptions;
    CardContent developerExpert;
    CardContent maintenance;
};

// A card that opens and closes with its flag; without content it shows its header, disabled.
SettingsCard* collapsibleCard(const QString& objectName, const QString& title,
    shell::SettingBinding<bool> expanded, const CardContent& content, shell::Requests& requests,
    QWidget* parent);
// A card of the developer section: its glyph and title over its always-open body.
SettingsCard* developerCard(const QString& objectName, const QString& title, const QString& glyph,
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
