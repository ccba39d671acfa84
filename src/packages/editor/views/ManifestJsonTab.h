#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

namespace deze::packages {

class DezePackageDocument;

// The Manifest JSON tab: the whole manifest as text. Typing writes only the document's
// `jsonText`; "Apply JSON" takes it into the fields, "Revert to Editor Fields" writes it anew
// from them.
class ManifestJsonTab final : public QWidget {
    Q_OBJECT
public:
    explicit ManifestJsonTab(DezePackageDocument& document, QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* revertButton() const { return revert_; }
    QPushButton* applyButton() const { return apply_; }

private:
    void showDocumentText();

    DezePackageDocument& document_;
    QPlainTextEdit* editor_ = nullptr;
    QPushButton* revert_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace deze::packages
