#pragma once

// The content of the two identity search sheets. They never show themselves: the view puts each
// in a window-modal dialog tied to its flag of the state (`showingStoreSearch`,
// `showingWebsiteSearch`), and the sheets close by clearing that flag.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace deze::platform {
class Workspace;
}

namespace deze::packages {

class DezePackageDocument;
class EditorViewState;

// Mac App Store results for the typed name, in add mode or bundle-identifier mode
// (`storeSearchForBundleID`), ticked as the mode allows.
class StoreSearchSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 650;
    static constexpr int sheetHeight = 560;

    StoreSearchSheet(EditorViewState& state, DezePackageDocument& document, QWidget* parent = nullptr);

    // The parts, for tests.
    QLabel* title() const { return title_; }
    QLineEdit* searchField() const { return field_; }
    QPushButton* searchButton() const { return search_; }
    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* selectNoneButton() const { return selectNone_; }
    QListWidget* results() const { return results_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* primaryButton() const { return primary_; }

private:
    void refresh();
    void fillResults();
    void itemChanged();

    EditorViewState& state_;
    DezePackageDocument& document_;
    QLabel* title_ = nullptr;
    QLabel* explanation_ = nullptr;
    QLineEdit* field_ = nullptr;
    QPushButton* search_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* selectAll_ = nullptr;
    QPushButton* selectNone_ = nullptr;
    QListWidget* results_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* primary_ = nullptr;
    bool filling_ = false;
};

// The web search for the typed name: a site, its editable address, and "Next" to open it in the
// default browser.
class WebsiteSearchSheet final : public QWidget {
    Q_OBJECT
public:
    static constexpr int sheetWidth = 560;

    WebsiteSearchSheet(EditorViewState& state, platform::Workspace& workspace, QWidget* parent = nullptr);

    QLabel* subject() const { return subject_; }
    QComboBox* sitePicker() const { return site_; }
    QLineEdit* addressField() const { return address_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* nextButton() const { return next_; }

private:
    void refresh();
    void next();

    EditorViewState& state_;
    platform::Workspace& workspace_;
    QLabel* subject_ = nullptr;
    QComboBox* site_ = nullptr;
    QLineEdit* address_ = nullptr;
    QLabel* failure_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* next_ = nullptr;
};

} // namespace deze::packages
