// The package editor's view offscreen on the simulated desktop: its first paint with 500 entries,
// and one letter typed into the search over 2,000 entries.
#include "PackageEditorDesk.h"
#include "appearance/views/CroppedImageChooser.h"
#include "appearance/views/NotificationBadgeIconPicker.h"
#include "appearance/views/TabSystemColorPicker.h"
#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/EditorViewRules.h"
#include "packages/editor/views/AppsIconsList.h"
#include "packages/editor/views/DezePackageEditorView.h"

#include <QApplication>
#include <QLineEdit>

#include <benchmark/benchmark.h>

using namespace deze;
using namespace Qt::Literals::StringLiterals;

namespace {

// A theme without pictures: the two optional lookups give nullopt and the other four a null
// QImage, so no theme image is loaded or scaled within the measured time.
class NoThemeImages final : public packages::CurrentThemeImages {
public:
    std::optional<QImage> themeIconImage(const QString&) override { return std::nullopt; }
    QImage startButtonDisplayImage() override { return {}; }
    QImage pivoSwitcherIconImage() override { return {}; }
    QImage showDesktopIconImage() override { return {}; }
    QImage screenshotIconImage() override { return {}; }
    std::optional<QImage> customButtonIconImage() override { return std::nullopt; }
};

// Adds the view's helpers to the base desk. The base is complete before these members start, and
// images has to stay above iconPicker, which is built from it.
struct EditorDesk : bench::PackageEditorDesk {
    appearance::TabSystemColorPicker colorPicker;
    appearance::CroppedImageChooser images { panels, home.path() };
    appearance::DezeNotificationBadgeIconPicker iconPicker { alerts, images };
    NoThemeImages themeImages;

    // Fills the document through the same calls an edit makes. setSelectedField names no entry, so
    // it must follow the addIdentity it belongs to.
    std::shared_ptr<packages::DezePackageDocument> document(int entries)
    {
        auto doc = std::make_shared<packages::DezePackageDocument>(documentServices());
        doc->startBlankPackage();
        for (int i = 0; i < entries; ++i) {
            doc->addIdentity(u"Application %1"_s.arg(i), u"org.example.app%1"_s.arg(i));
            // A different colour for each entry, padded to six hex digits: entry 1 gives 4099,
            // "#001003", and entry 1999 gives 8193901, "#7d076d". At these counts the product
            // stays below the modulus, so no colour repeats.
            doc->setSelectedField(u"colorHex"_s, u"#%1"_s.arg(qint64(i) * 4099 % 0xFFFFFF, 6, 16, QChar(u'0')));
        }
        return doc;
    }
    std::unique_ptr<packages::DezePackageEditorView> view(std::shared_ptr<packages::DezePackageDocument> doc)
    {
        // The view is built from the desk's own members, so the desk has to outlive it; both
        // benchmarks declare the desk first.
        return std::make_unique<packages::DezePackageEditorView>(
            packages::DezePackageEditorView::Services { .alerts = alerts,
                .requests = requests,
                .scheduler = sim.platform().scheduler,
                .workspace = sim.platform().workspace,
                .paths = sim.platform().paths,
                .draggedFiles = sim.platform().draggedFiles,
                .colorPicker = colorPicker,
                .iconPicker = iconPicker,
                .themeImages = themeImages,
                .applications = applications,
                .header = {} },
            model, std::move(doc));
    }
};

// The tab made and painted once, as the Settings window shows it.
void FirstPaintWith500Entries(benchmark::State& state)
{
    EditorDesk desk;
    auto doc = desk.document(500);
    for (auto _ : state) {
        // Making, laying out and destroying the view are timed with the paint. The document is
        // shared and stays alive in doc, so its 500 entries are added once, outside the loop.
        auto view = desk.view(doc);
        view->resize(980, 620);
        QImage canvas(view->size(), QImage::Format_ARGB32_Premultiplied);
        // The view is never shown: render() polishes it and activates its layouts first, then
        // paints into the canvas.
        view->render(&canvas);
        benchmark::DoNotOptimize(canvas.constBits());
    }
}
BENCHMARK(FirstPaintWith500Entries)->Unit(benchmark::kMillisecond);

// One letter into the search and back, each filtering and refilling the list.
void OneSearchLetterOver2000Entries(benchmark::State& state)
{
    EditorDesk desk;
    auto doc = desk.document(2000);
    auto view = desk.view(doc);
    view->resize(980, 620);
    QLineEdit& search = *view->appsIconsList()->searchField();
    for (auto _ : state) {
        // Of the 2,000 names, 542 contain a 7. The clear() matters for the next pass too, as
        // setting the text a line edit already holds signals no change.
        search.setText(u"7"_s);
        search.clear();
    }
    // Each pass changes the text twice, so the items rate is per change and not per pass.
    state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(OneSearchLetterOver2000Entries)->Unit(benchmark::kMillisecond);

} // namespace
