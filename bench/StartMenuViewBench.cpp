#include "QuietServices.h"
#include "model/AppModel.h"
#include "platform/sim/SimPlatform.h"
#include "startmenu/views/StartMenuView.h"

#include <QPainter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::StringLiterals;

namespace {

QImage backgroundImage()
{
    QImage image(1024, 1024, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 90, 160));
    return image;
}

struct Menu {
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    QImage background = backgroundImage();
    bench::QuietRequests requests;
    // The theme's picture when the menu shows one; empty columns.
    struct Content final : startmenu::StartMenuViewContent {
        explicit Content(const QImage* shown) : image(shown) { }
        std::optional<QImage> themeImage(const QString&) const override
        {
            return image ? std::optional(*image) : std::nullopt;
        }
        void fillListColumn(startmenu::StartMenuView&, QWidget&) override { }
        QWidget* placesColumn(startmenu::StartMenuView&, QWidget*) override { return nullptr; }
        const QImage* image;
    } content;
    startmenu::StartMenuView view;

    explicit Menu(bool compositing, bool image)
        : content(image ? &background : nullptr),
          view(model,
            { .scheduler = sim.platform().scheduler,
                .clock = sim.platform().clock,
                .requests = requests,
                .versionText = u"1.0 (1)"_s,
                .compositing = compositing,
                .content = &content },
            {})
    {
        view.resize(view.sizeHint());
    }
};

// One paint of the whole menu from its kept frame image: what a redraw costs while it is open.
void PaintKept(benchmark::State& state)
{
    Menu menu(true, true);
    QImage target(menu.view.size(), QImage::Format_ARGB32_Premultiplied);
    menu.view.render(&target);
    for (auto _ : state) {
        target.fill(Qt::transparent);
        menu.view.render(&target);
    }
}
BENCHMARK(PaintKept)->Unit(benchmark::kMicrosecond);

// A change of a setting it draws: the frame, its shadows, the header and the columns drawn anew.
void PaintAfterChange(benchmark::State& state)
{
    Menu menu(state.range(0) != 0, state.range(1) != 0);
    QImage target(menu.view.size(), QImage::Format_ARGB32_Premultiplied);
    double opacity = 0.5;
    for (auto _ : state) {
        opacity = opacity > 0.8 ? 0.5 : opacity + 0.01;
        menu.model.set(setting::menuGlassEffectStrength, opacity);
        menu.sim.clock.advanceSeconds(0);
        target.fill(Qt::transparent);
        menu.view.render(&target);
    }
}
BENCHMARK(PaintAfterChange)
    ->ArgNames({ "compositing", "image" })
    ->Args({ 1, 1 })
    ->Args({ 0, 0 })
    ->Unit(benchmark::kMicrosecond);

// A change of the model that the menu does not draw: it reads its look and keeps its frame.
void UnrelatedChange(benchmark::State& state)
{
    Menu menu(true, true);
    QImage target(menu.view.size(), QImage::Format_ARGB32_Premultiplied);
    menu.view.render(&target);
    int delay = 400;
    for (auto _ : state) {
        delay = delay > 600 ? 400 : delay + 1;
        menu.model.set(setting::autoHideDelayMS, delay);
        menu.sim.clock.advanceSeconds(0);
        target.fill(Qt::transparent);
        menu.view.render(&target);
    }
}
BENCHMARK(UnrelatedChange)->Unit(benchmark::kMicrosecond);

// Building the view and its first paint, as the panel does once at start.
void BuildAndFirstPaint(benchmark::State& state)
{
    QTemporaryDir dir;
    sim::SimPlatform sim { dir.path() };
    AppModel model { sim.platform() };
    bench::QuietRequests requests;
    QImage target(390, 524, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        startmenu::StartMenuView view(model,
            { .scheduler = sim.platform().scheduler,
                .clock = sim.platform().clock,
                .requests = requests,
                .versionText = u"1.0"_s },
            {});
        view.resize(view.sizeHint());
        target.fill(Qt::transparent);
        view.render(&target);
    }
}
BENCHMARK(BuildAndFirstPaint)->Unit(benchmark::kMicrosecond);

} // namespace
