/*
 * Builds the widget that sets a preset's setting lines beside a small drawn preview of it. One
 * function makes everything: a scrolling text on the left, a title and the preview on the right,
 * placed by fixed coordinates with no layout object behind them. The children belong to the panel,
 * and the panel to the parent the caller gives, if there is one.
 */
#include "install/presets/views/PresetPreviewPanel.h"

#include "install/presets/PresetDescriptionText.h"
#include "install/presets/views/DezePresetSyntheticPreviewView.h"

#include <QLabel>
#include <QTextBrowser>
#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace deze::install::presets {

QWidget* makePresetPreviewPanel(const QStringList& settingLines, const std::optional<QString>& presetName,
    const std::optional<QImage>& taskbarImage, int width, int height, const PresetTaskbarImages& presetImages,
    QWidget* parent)
{
    constexpr int gap = 14;
    constexpr int previewWidth = 242;
    auto* panel = new QWidget(parent);
    panel->setObjectName(u"presetPreviewPanel"_s);
    panel->setFixedSize(width + gap + previewWidth, height);

    // Frames below are turned over from the bottom-up layout: y = height - bottom - h.
    auto* text = new QTextBrowser(panel);
    text->setObjectName(u"presetSettingLines"_s);
    text->setGeometry(0, 0, width, height);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setFrameShape(QFrame::StyledPanel);
    text->setOpenLinks(false);
    text->viewport()->setAutoFillBackground(false);
    text->setStyleSheet(u"QTextBrowser { background: transparent; }"_s);
    auto document = presetSettingLinesText(settingLines);
    document->setDocumentMargin(5);
    // The text view becomes the document's parent before the smart pointer lets go, so the
    // document is deleted together with the view that shows it.
    document->setParent(text);
    text->setDocument(document.release());

    auto* title = new QLabel(u"Preset Preview"_s, panel);
    title->setObjectName(u"presetPreviewTitle"_s);
    QFont font = title->font();
    font.setPointSizeF(11);
    font.setWeight(QFont::DemiBold);
    title->setFont(font);
    title->setForegroundRole(QPalette::PlaceholderText);
    title->setAlignment(Qt::AlignCenter);
    // The height cancels out: the title takes y 4 to 22, and the preview below starts at 26 and
    // ends at 184, so a panel lower than 184 cuts the preview off.
    title->setGeometry(width + gap, height - (height - 22) - 18, previewWidth, 18);

    auto* preview = new DezePresetSyntheticPreviewView(
        QSize(previewWidth, 158), settingLines, presetName, taskbarImage, presetImages, panel);
    preview->setObjectName(u"presetSyntheticPreview"_s);
    preview->move(width + gap, height - (height - 184) - 158);
    return panel;
}

} // namespace deze::install::presets
