/*
 * Wires the preset applier, catalogue and package operations to the model, alerts, icons and
 * settings inherited from the import fixture. The application colours, blue pictures and embedded
 * presets are built first, and the applier is then handed references to them. Members are
 * constructed in the order they are declared, so a member has to stay below the ones its
 * initialiser uses. A test queues its answers, applies a preset and reads the result back from the
 * model or the stored defaults.
 */
#pragma once

#include "../../packages/ImportFixture.h"

#include "appearance/AppColors.h"
#include "packages/BlueTaskbarPresetImages.h"
#include "packages/EmbeddedPresets.h"
#include "settings/presets/ApplicationPresetApplier.h"
#include "settings/presets/PresetCatalogue.h"
#include "settings/presets/PresetPackageOperations.h"

#include <QImage>

namespace deze::settings::test {

// The application presets over the real presets, packages and colours of the simulated desktop;
// the blue presets' pictures in a resource folder of the test's own.
class AppPresetsTest : public packages::test::ImportTest {
protected:
    QString resourceRoot() { return home.path() + QStringLiteral("/resources"); }
    void writeBluePictures()
    {
        for (const auto preset : packages::blueTaskbarPresets) {
            QDir().mkpath(resourceRoot());
            QImage image(60, 4, QImage::Format_ARGB32);
            image.fill(Qt::blue);
            // A failed ASSERT leaves this helper alone; the calling test carries on with its next
            // statement.
            ASSERT_TRUE(image.save(resourceRoot() + u'/' + packages::resourceName(preset) + u".png", "PNG"));
        }
    }
    // Every answer of the icon question: restore the default icons and colours.
    void answerIconQuestion(int response = shell::alertFirstButton) { alerts.answer(response); }

    int layoutWrites = 0;
    // The applier calls through this member each time instead of holding a copy, so a test can
    // assign another function after the applier has been built.
    std::function<void()> layoutWriter = [this] { ++layoutWrites; };

    appearance::AppColors appColors { model(), icons, host };
    packages::BlueTaskbarPresetImages blueImages { resourceRoot() };
    packages::EmbeddedPresets embedded {
        { .model = model(), .paths = platform().paths, .presetSettings = settings, .iconPacks = iconPacks }
    };
    // The embedded presets take two names here, and the catalogue passes the same one for both.
    PresetCatalogue catalogue { [this](const QString& name) {
        return embedded.embeddedPresetChangeLines(name, name);
    } };
    ApplicationPresetApplier applier { { .model = model(),
        .alerts = alerts,
        .appColors = appColors,
        .colorsHost = host,
        .customIcons = icons,
        .blueImages = blueImages,
        .embeddedPresets = embedded,
        .writeFavoritesLayoutFile = [this] { layoutWriter(); },
        .installIdentity
        = { platform().paths, QStringLiteral("com.dezesoftware.deze"), std::nullopt, {} } } };
    PresetPackageOperations operations { { alerts, dialogs, import, platform().paths, model() } };
};

} // namespace deze::settings::test
