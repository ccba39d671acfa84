/*
 * Shows the document's JSON text in a plain text editor and keeps the two in step both ways.
 * Typing goes to the document through setJsonText, and jsonTextChanged brings outside changes back
 * through showDocumentText(), which ignores text the editor already has. The two buttons only call
 * the document; their results reach the editor through that same signal.
 */
#include "packages/editor/views/ManifestJsonTab.h"

#include "packages/editor/views/EditorPaneParts.h"

#include "packages/PackagesLog.h"
#include "packages/editor/DezePackageDocument.h"
#include "shell/views/StatusPaintNote.h"

#include <QFontDatabase>
#include <QJsonDocument>
#include <QJsonObject>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace deze::packages {

namespace {

// The text editor with its one-point border drawn inside its edges.
class BorderedJsonEditor final : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    // The base class paints first so the border lies on top of the text. A QPlainTextEdit paints
    // on its viewport, so the painter must open there and not on the editor itself.
    void paintEvent(QPaintEvent* event) override
    {
        QPlainTextEdit::paintEvent(event);
        QPainter painter(viewport());
        QColor line = palette().color(QPalette::PlaceholderText);
        line.setAlphaF(0.25f);
        painter.setPen(QPen(line, 1));
        painter.setBrush(Qt::NoBrush);
        // drawRect with a one-pixel pen covers one pixel more than the rectangle's width and
        // height. For a 200 by 100 viewport the rectangle becomes 199 by 99, which keeps the right
        // and bottom lines visible.
        painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
    }
};

} // namespace

ManifestJsonTab::ManifestJsonTab(DezePackageDocument& document, QWidget* parent)
    : QWidget(parent), document_(document)
{
    setObjectName(u"manifestJsonTab"_s);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);

    auto* heading = new QLabel(u"Complete Package Manifest"_s, this);
    heading->setFont(editorparts::headlineFont(*heading));
    column->addWidget(heading);
    auto* hint = new QLabel(u"Edit JSON directly, then Apply JSON to validate and update this workspace."_s, this);
    hint->setForegroundRole(QPalette::PlaceholderText);
    hint->setWordWrap(true);
    column->addWidget(hint);

    editor_ = new BorderedJsonEditor(this);
    editor_->setObjectName(u"manifestJsonEditor"_s);
    editor_->setFrameShape(QFrame::NoFrame);
    editor_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab types a tab character into the JSON instead of moving the focus to the next widget.
    editor_->setTabChangesFocus(false);
    column->addWidget(editor_, 1);
    shell::notePaintsOf(*editor_->viewport(), lcPackages(), u"manifestJsonEditor"_s);

    auto* row = new QHBoxLayout;
    revert_ = new QPushButton(u"Revert to Editor Fields"_s, this);
    revert_->setObjectName(u"revertJson"_s);
    revert_->setFlat(true);
    revert_->setAutoDefault(false);
    apply_ = new QPushButton(u"Apply JSON"_s, this);
    apply_->setObjectName(u"applyJson"_s);
    apply_->setAutoDefault(false);
    apply_->setDefault(true);
    row->addWidget(revert_);
    row->addStretch(1);
    row->addWidget(apply_);
    column->addLayout(row);

    showDocumentText();
    // Typing writes the text only; the fields stay until Apply JSON.
    connect(editor_, &QPlainTextEdit::textChanged, this, [this] { document_.setJsonText(editor_->toPlainText()); });
    // A keystroke comes back through this connection as an echo, and the comparison in
    // showDocumentText() ends it there.
    connect(&document_, &DezePackageDocument::jsonTextChanged, this, &ManifestJsonTab::showDocumentText);
    connect(revert_, &QPushButton::clicked, this, [this] { document_.refreshJSONText(); });
    connect(apply_, &QPushButton::clicked, this, [this] { document_.applyJSONText(); });
}

// Replaces the editor's text when it differs from the document's. setPlainText resets the cursor
// and the undo history, so it must not run for every keystroke.
void ManifestJsonTab::showDocumentText()
{
    // The echo of our own typing leaves the cursor where it is.
    if (editor_->toPlainText() == document_.jsonText())
        return;
    // With the editor's signals blocked, textChanged cannot send the text just loaded back to
    // setJsonText.
    const QSignalBlocker quiet(editor_);
    editor_->setPlainText(document_.jsonText());
    // The text is parsed only for this log line, so the work is skipped unless debug output is on.
    // Half-typed or invalid JSON gives an empty object and so an empty list, not an error.
    if (lcPackages().isDebugEnabled()) {
        // The first entries only: a long pack stays one short line.
        const QJsonObject manifest = QJsonDocument::fromJson(document_.jsonText().toUtf8()).object();
        const QStringList keys = manifest.value(u"applications"_s).toObject().keys();
        // With 15 applications, 12 keys are listed, followed by "and 3 more"; with 12 or fewer the
        // tail is an empty string.
        qCDebug(lcPackages).noquote() << "manifest text lists" << keys.mid(0, 12).join(u", "_s)
                                      << (keys.size() > 12 ? u"and %1 more"_s.arg(keys.size() - 12) : QString());
    }
}

} // namespace deze::packages
