#pragma once

#include "platform/Scheduler.h"
#include "settings/help/HelpSections.h"

#include <QList>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVariantAnimation;

namespace deze::settings {

class HelpCard;

// Every help section in one scrolling column: words find sections, the arrows step through the
// matches, a menu jumps to any section, and the section gone to flashes. Shown in the Settings
// window's Help & About tab or in a floating panel of its own. Main thread.
class HelpView final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        std::optional<QString> initialSection;
        // Closes whatever shows the view.
        std::function<void()> close;
        bool inTab = false;
        int requestID = 0;
        QList<HelpSection> sections;
    };
    HelpView(Inputs inputs, platform::Scheduler& scheduler, QWidget* parent = nullptr);
    ~HelpView() override;

    // A new request from the caller: a changed number goes to the section, also the same one.
    void setRequest(const std::optional<QString>& initialSection, int requestID);
    void setCloseAction(std::function<void()> close) { inputs_.close = std::move(close); }

    // Indexes of the sections that hold every word of the query, in order.
    std::vector<int> matchingSections() const;
    // Return and "Search" step 0; the arrows -1 and +1.
    void runSearch(int step);
    void navigateToSection(const QString& title);

    QString query() const;
    void setQuery(const QString& query);
    int resultIndex() const { return resultIndex_; }
    const QString& selectedID() const { return selectedID_; }
    bool isFlashing() const { return flashing_; }
    // What the counter says; empty while the query is.
    QString counterText() const;
    // The card's tint: 0 for a card that is not selected.
    double tintOpacity(const QString& title) const;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    QWidget* buildTitleRow();
    QWidget* buildSearchRow();
    QWidget* buildNavigationRow();
    void refreshControls();
    void scrollToCard(int index);

    Inputs inputs_;
    platform::Scheduler& scheduler_;
    QLineEdit* field_ = nullptr;
    QToolButton* previous_ = nullptr;
    QToolButton* next_ = nullptr;
    QComboBox* menu_ = nullptr;
    QLabel* counter_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QVariantAnimation* scrollAnimation_ = nullptr;
    QList<HelpCard*> cards_;

    QString lastQuery_;
    int resultIndex_ = 0;
    QString selectedID_ = helpFirstSectionTitle;
    bool flashing_ = false;
    QUuid flashToken_ = QUuid::createUuid();
    bool shownOnce_ = false;
    std::vector<platform::ScopedTimer> pending_;
};

} // namespace deze::settings
