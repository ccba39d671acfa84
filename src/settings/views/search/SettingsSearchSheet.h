#pragma once

#include "settings/search/SettingsSearchIndex.h"

#include <QDialog>
#include <QList>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace deze::settings {

class SettingsSearchOpening;
class SettingsSearchResultsModel;

// "Search Settings": a field over the ranked entries of the settings search, chosen with the
// arrow keys or the mouse and opened with Return or a click. Window-modal over the Settings
// window; lives while the Settings tab's flag says it shows. The query and the selected row are
// the tab's, so a reopened sheet shows them again. Main thread.
class SettingsSearchSheet final : public QDialog {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 720;
    static constexpr int resultsHeight = 360;

    SettingsSearchSheet(SettingsSearchOpening& opening, QWidget* settingsWindow);
    ~SettingsSearchSheet() override;

    // Shows the sheet over the Settings window, deleted once it closes.
    static SettingsSearchSheet* present(SettingsSearchOpening& opening, QWidget* settingsWindow);

    const QList<SettingsSearchEntry>& entries() const { return entries_; }
    // The stored index, clamped to the list.
    int selectedRow() const;
    QString footerText() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildHeader();
    QWidget* buildField();
    QWidget* buildResults();
    QWidget* buildFooter();
    void setQuery(const QString& query);
    void select(int row);
    void refresh();
    void activateSelected();

    SettingsSearchOpening& opening_;
    QList<SettingsSearchEntry> entries_;
    QLineEdit* field_ = nullptr;
    QToolButton* clear_ = nullptr;
    QStackedWidget* results_ = nullptr;
    QListView* list_ = nullptr;
    SettingsSearchResultsModel* model_ = nullptr;
    QLabel* footer_ = nullptr;
};

} // namespace deze::settings
