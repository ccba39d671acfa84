#pragma once

#include <QWidget>

class QLabel;
class QListWidget;
class QPushButton;

namespace deze::packages {

class DezePackageDocument;
class EditorViewState;

// The content of the add-applications sheet: every candidate of the view's state with its tick
// (a checkable row of the list), the count, Select All / Select None, Cancel and Add Selected, and
// while the installed applications are read a line that says so. It follows the state's candidate
// list and ticks; the view puts it in a window-modal dialog tied to `showingAppChooser` (650 × 560)
// and closes that dialog when the flag turns false.
class AddApplicationsChooser final : public QWidget {
    Q_OBJECT
public:
    AddApplicationsChooser(EditorViewState& state, DezePackageDocument& document, QWidget* parent = nullptr);

    QPushButton* selectAllButton() const { return selectAll_; }
    QPushButton* selectNoneButton() const { return selectNone_; }
    QPushButton* cancelButton() const { return cancel_; }
    QPushButton* addSelectedButton() const { return addSelected_; }
    QLabel* countLabel() const { return count_; }
    QListWidget* candidateRows() const { return rows_; }
    QLabel* readingLabel() const { return reading_; }

private:
    void rebuildRows();
    void refreshTicks();
    void refreshReading();

    EditorViewState& state_;
    DezePackageDocument& document_;
    QPushButton* selectAll_ = nullptr;
    QPushButton* selectNone_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* addSelected_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* reading_ = nullptr;
    QListWidget* rows_ = nullptr;
    bool updating_ = false;
};

} // namespace deze::packages
