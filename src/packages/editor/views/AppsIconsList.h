#pragma once

#include <QImage>
#include <QWidget>

#include <optional>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace deze::platform {
class Scheduler;
}

namespace deze::packages {

class DezePackageDocument;
class EditorPaneActions;
class EditorViewState;

// The Apps & Icons column: the entry count with Apply Now, the drop hint, the search field and
// the one list of the package preview, the theme slots and the entries (the program's own first,
// then those the search keeps). A row's click selects it in the document.
class AppsIconsList final : public QWidget {
    Q_OBJECT
public:
    struct Inputs {
        EditorViewState& state;
        DezePackageDocument& document;
        // Apply Now starts on the turn after the click.
        platform::Scheduler& scheduler;
        // The theme slots' pictures and the entries the search keeps.
        EditorPaneActions& actions;
    };

    // The theme rows, in the list's order.
    static const QStringList& themeRowTitles();
    // The selection values of the Applications section: the own entries, then the filtered ones
    // without them.
    static QStringList applicationRowKeys(const QStringList& own, const QStringList& filtered);
    // "Applications (N)", N counting every entry whatever the search.
    static QString countText(const DezePackageDocument& document);

    explicit AppsIconsList(Inputs inputs, QWidget* parent = nullptr);

    QLabel* countLabel() const { return count_; }
    QPushButton* applyNowButton() const { return applyNow_; }
    QLineEdit* searchField() const { return search_; }
    QListWidget* rows() const { return list_; }
    // The selection values of the rows shown, top to bottom, without the section headers.
    QStringList rowValues() const;

private:
    void rebuild();
    void showSelection();

    Inputs inputs_;
    QLabel* count_ = nullptr;
    QPushButton* applyNow_ = nullptr;
    QLineEdit* search_ = nullptr;
    QListWidget* list_ = nullptr;
    bool rebuilding_ = false;
};

} // namespace deze::packages
