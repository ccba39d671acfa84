/*
 * Times a settings card from construction through its first paint to its destruction, drawn into
 * an image without being shown. The simulated platform, the model and the image are made once and
 * shared by the rounds, while the card and its rows are new in each, so no round can reuse an
 * earlier card's layout.
 */
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "settings/views/CardFrame.h"
#include "settings/views/SettingRows.h"

#include <QHBoxLayout>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

using namespace deze;

namespace {

// An option card of 40 rows built and painted once, as a card first shows when it opens:
// alternately a percentage slider and a group of three check boxes, each over a model setting.
void CardOfFortyRowsFirstPaint(benchmark::State& state)
{
    // Declared first and so destroyed last: the directory outlives the platform and model built on
    // it.
    QTemporaryDir dir;
    sim::SimPlatform sim(dir.path());
    AppModel model(sim.platform());
    QImage target(720, 1800, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        settings::CardFrame card(QStringLiteral("Taskbar Options"));
        settings::sectionContent(card, [&](QVBoxLayout& column, QWidget& body) {
            for (int i = 0; i < 40; ++i) {
                // The parent owns the row, so the card's destruction at the end of the round frees
                // it, within the measured time.
                auto* row = new QWidget(&body);
                auto* layout = new QHBoxLayout(row);
                // Even rows, 0 to 38, give 20 sliders; the odd ones give 20 groups, 60 check boxes
                // in all.
                if (i % 2 == 0) {
                    settings::percentSliderRow(*layout, QStringLiteral("Row %1").arg(i),
                        shell::modelBinding(model, setting::barOpacity));
                } else {
                    layout->setSpacing(18);
                    settings::checkboxToggleGroup(*layout,
                        { { QStringLiteral("Glass"),
                              shell::modelBinding(model, setting::glassEffectEnabled) },
                            { QStringLiteral("Strips"),
                                shell::modelBinding(model, setting::blueStripsEnabled) },
                            { QStringLiteral("Tinted"),
                                shell::modelBinding(model, setting::blueStripsEnabled) } });
                }
                column.addWidget(row);
            }
        });
        // The same size as the image, so the whole card is painted and nothing is clipped.
        card.resize(720, 1800);
        card.render(&target);
    }
}
BENCHMARK(CardOfFortyRowsFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
