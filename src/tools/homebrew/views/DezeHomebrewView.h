#pragma once

#include "tools/homebrew/BrewCatalogue.h"
#include "tools/homebrew/DezeHomebrew.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QGridLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace deze::shell {
class Requests;
}

namespace deze::tools {

class DezeBrewCommandEditor;
class DezeBrewCommandStore;
class SymbolLabel;

// The Settings window's Homebrew tab. Every control that would run something stages a command on
// the manager's console; nothing runs until the user confirms it in the pending bar.
class DezeHomebrewView final : public QWidget {
    Q_OBJECT
public:
    struct Services {
        DezeHomebrew& homebrew;
        DezeBrewCommandStore& brewCommands;
        shell::Requests& requests;
        // The Settings window's tab header over a title row and a band row.
        std::function<QWidget*(QWidget* title, QWidget* band, QWidget* parent)> header;
    };

    explicit DezeHomebrewView(Services services, QWidget* parent = nullptr);

    void stageSearch();
    void openCommandEditor(const QString& key);
    // The sheet while it is shown.
    DezeBrewCommandEditor* commandEditor() const;
    // The Command menu's entries as they would show now ("-" for the divider).
    QStringList commandMenuTitles() const;

    std::optional<DezeHomebrew::Package> selectedSearch() const;
    std::optional<DezeHomebrew::Package> selectedInstalled() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    struct CommandButton {
        QPushButton* button;
        std::function<DezeConsoleCommand()> command;
        bool needsHomebrew;
        // A further condition of the button's own.
        std::function<bool()> allowed;
    };

    QPushButton* commandButton(std::function<DezeConsoleCommand()> command, bool needsHomebrew,
        QWidget* parent, std::function<bool()> allowed = {});
    QWidget* buildHeader();
    QWidget* buildMaintenance();
    QWidget* buildFindAndInstall();
    QWidget* buildInstalled();
    void fillList(QListWidget* list, const QList<DezeHomebrew::Package>& packages,
        const std::optional<QString>& selected);
    void stage(const DezeConsoleCommand& command);
    void stagePackageAction(const std::optional<DezeHomebrew::Package>& package, BrewPackageCommand action);
    void fillCommandMenu();
    void closeCommandEditor();
    void layOutMaintenance();
    void refresh();

    Services s_;
    DezeHomebrew& homebrew_;
    DezeCommandConsole& console_;
    std::optional<QString> selectedSearch_;
    std::optional<QString> selectedInstalled_;
    QString commandEditorTarget_ = QStringLiteral("*");
    QPointer<DezeBrewCommandEditor> editor_;

    std::vector<CommandButton> commandButtons_;
    std::vector<QPushButton*> maintenance_;
    QGridLayout* maintenanceGrid_ = nullptr;
    int maintenanceColumns_ = 0;
    SymbolLabel* toolsStatus_ = nullptr;
    SymbolLabel* brewStatus_ = nullptr;
    QPushButton* removeTools_ = nullptr;
    QLineEdit* query_ = nullptr;
    QPushButton* search_ = nullptr;
    QListWidget* searchList_ = nullptr;
    QListWidget* installedList_ = nullptr;
    std::vector<QPushButton*> searchActions_;
    std::vector<QPushButton*> installedActions_;
    QToolButton* commandMenu_ = nullptr;
};

} // namespace deze::tools
