#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QLabel;
class QListWidget;
class QScrollArea;
class QVBoxLayout;

namespace deze::tools {

class DezeBrewCommandStore;
class SymbolLabel;

// The Terminal Command Editor: the user's own commands per package and for All Packages. There is
// no Save: every change goes straight into the store, which writes it at once.
class DezeBrewCommandEditor final : public QDialog {
    Q_OBJECT
public:
    struct Actions {
        std::function<void()> listInstalled;
        std::function<void()> close;
        // Who asks for an administrator command's password (DezeCommandConsole).
        QString administratorPrompt = QStringLiteral("macOS asks for your password");
    };

    DezeBrewCommandEditor(DezeBrewCommandStore& store, QStringList packages, QString target, Actions actions,
        QWidget* parent = nullptr);

    const QString& target() const { return target_; }
    void setTarget(const QString& key);
    const QString& addedNote() const { return addedNote_; }
    // "*" first, then the installed names and the keys with commands, each once, without regard
    // to letter case.
    QStringList packageList() const;
    static QString displayName(const QString& key);

    void addCommand();
    void removeCommand(const QUuid& id);

protected:
    void reject() override;

private:
    void rebuildPackages();
    void rebuildCards();
    void showNote();

    DezeBrewCommandStore& store_;
    QStringList packages_;
    QString target_;
    Actions actions_;
    QString addedNote_;
    // Set while a card writes its own change, so the card being typed in stays.
    bool writing_ = false;

    QListWidget* list_ = nullptr;
    QLabel* targetName_ = nullptr;
    QVBoxLayout* cards_ = nullptr;
    QWidget* cardsHost_ = nullptr;
    QScrollArea* cardsScroll_ = nullptr;
    SymbolLabel* note_ = nullptr;
};

} // namespace deze::tools
