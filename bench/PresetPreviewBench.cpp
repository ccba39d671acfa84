// Painting the synthetic preset preview: one 242 × 158 preview as the panel shows it, and one
// 160 × 100 thumbnail as the Settings presets page makes it.
#include "install/presets/InstallationPresets.h"
#include "install/presets/views/DezePresetSyntheticPreviewView.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

using namespace deze::install::presets;

namespace {

// Both benchmarks take their picture from here, before their timed loops, so looking up the
// preset's lines and composing the picture stay out of the figures.
PresetPreviewPicture bottomGlass()
{
    return makePresetPreviewPicture(installationPresetSettingLines(QStringLiteral("Bottom Glass")),
        QStringLiteral("Bottom Glass"), std::nullopt, {});
}

void BM_PaintPanelPreview(benchmark::State& state)
{
    const PresetPreviewPicture picture = bottomGlass();
    QImage target(242, 158, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        // Opening and ending the painter are part of each timed round. The target is not cleared
        // in between, so each round after the first paints over the previous one's pixels.
        QPainter painter(&target);
        paintPresetPreview(painter, QSizeF(242, 158), picture);
        painter.end();
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_PaintPanelPreview)->Unit(benchmark::kMicrosecond);

void BM_RenderThumbnail(benchmark::State& state)
{
    const PresetPreviewPicture picture = bottomGlass();
    for (auto _ : state) {
        // Each round gets a new image, so unlike the panel benchmark this one also counts making
        // and freeing it.
        QImage image = renderPresetPreview(QSize(160, 100), picture);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(BM_RenderThumbnail)->Unit(benchmark::kMicrosecond);

} // namespace
