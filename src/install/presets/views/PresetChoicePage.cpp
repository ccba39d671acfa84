/*
 * Runs the page on which the user picks an installation preset, and keeps the window's menu and
 * taskbar picture in step with it. showPresetChoicePage settles a starting choice, then presents
 * an alert repeatedly until a preset is confirmed or the page is cancelled. A pick in the page's
 * menu updates the window through follow, and the page's own description and preview through
 * updatePresetChoiceDetails. Picks take effect at once, so the state found at the start is
 * remembered and put back on Cancel; chosenPreset is written on Continue only.
 */
#include "install/presets/views/PresetChoicePage.h"

#include "install/presets/InstallationPresets.h"
#include "install/presets/PresetDescriptionText.h"
#include "install/presets/PresetPreviewPicture.h"
#include "install/presets/views/DezePresetSyntheticPreviewView.h"
#include "install/presets/views/PresetPreviewPanel.h"
#include "platform/Scheduler.h"
#include "shell/Alerts.h"
#include "shell/FontPoints.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QStyle>

#include <algorithm>

#include <memory>

using namespace Qt::StringLiterals;

namespace deze::install::presets {

namespace {

const QString selectTitle = u"Select"_s;

constexpr QSize accessorySize { 756, 350 };
constexpr QSize panelText { 500, 250 };

bool isPreset(const std::optional<QString>& title)
{
    return title && *title != selectTitle;
}

// The first offered preset at the bottom, else "Top Classic".
QString defaultPreset()
{
    for (const QString& name : InstallRecord::offeredProfiles)
        if (name.startsWith(u"Bottom"_s))
            return name;
    return InstallRecord::topClassic;
}

// Frames of the page's accessory, turned over from its bottom-up layout (y = 350 - bottom - h).
QRect flipped(int x, int bottom, int width, int height)
{
    // For example, bottom 270 and height 42 give y = 350 - 270 - 42 = 38, and the preview host at
    // bottom 0 with height 262 starts at 88.
    return QRect(x, accessorySize.height() - bottom - height, width, height);
}

} // namespace

QImage InstallationTaskbarPreviewTarget::picture(const std::optional<QString>& preset) const
{
    const QString name = isPreset(preset) ? *preset : defaultPreset();
    const QString file = pictureRoot + (name == topGlass ? u"/1.png"_s : u"/2.png"_s);
    if (QImage given = QImageReader(file).read(); !given.isNull())
        return given;
    // No pictures of the other platform: the preset's own drawn preview.
    const QStringList lines = installationPresetSettingLines(installationPresetLookupName(name));
    // The lines come from the lookup name, while the configuration gets the preset's own name. No
    // image provider is passed, so a taskbar image carried for the preset does not appear here.
    return renderPresetPreview(
        previewPictureSize, makePresetPreviewPicture(lines, name, std::nullopt, {}), 2);
}

void InstallationTaskbarPreviewTarget::selectionChanged(const InstallationPresetMenu& menu)
{
    // Returning to "Select" changes nothing here: the picture last shown stays and
    // didChangeSelection keeps its value.
    if (!isPreset(menu.selected))
        return;
    didChangeSelection = true;
    if (const QImage shown = picture(menu.selected); !shown.isNull() && imageView)
        imageView->setPixmap(QPixmap::fromImage(shown));
    if (onPresetSelected)
        onPresetSelected(*menu.selected);
}

QString presetChoiceDescription(const std::optional<QString>& name)
{
    if (!isPreset(name))
        return u"Select one of the free installation presets from the menu above. The preset controls the initial "
               u"taskbar layout and can be changed later from the Settings menu."_s;
    // The description goes by the preset's own name, but lines and sentence go by the lookup name:
    // "Top Classic" has no lines under its own name and would be treated as having no settings.
    const QString lookup = installationPresetLookupName(*name);
    const QStringList lines = installationPresetSettingLines(lookup);
    return presetDescriptionWithSentence(installationPresetCatalogue(*name), presetAnimationSentence(lookup, lines));
}

void updatePresetChoiceDetails(const std::optional<QString>& name, shell::AlertAccessoryControls& controls,
    const PresetTaskbarImages& presetImages)
{
    using namespace presetChoicePage;
    QWidget* host = controls.viewHost(previewField);
    // The old panel goes before the new one is built. Only direct children are deleted, as each
    // takes its own descendants with it.
    if (host)
        qDeleteAll(host->findChildren<QWidget*>(Qt::FindDirectChildrenOnly));
    controls.setText(descriptionField, presetChoiceDescription(name));
    if (!host)
        return;
    QWidget* panel = nullptr;
    if (!isPreset(name)) {
        panel = makePresetPreviewPanel({}, std::nullopt, std::nullopt, panelText.width(), panelText.height(), presetImages, host);
    } else {
        const QString lookup = installationPresetLookupName(*name);
        panel = makePresetPreviewPanel(installationPresetSettingLines(lookup), lookup, std::nullopt, panelText.width(),
            panelText.height(), presetImages, host);
    }
    // At (0, 0) of the host's bottom-up frame.
    panel->move(0, host->height() - panel->height());
    // A child added to a parent that is already visible stays hidden until shown.
    panel->show();
}

bool showPresetChoicePage(InstallationPresetMenu& menu, InstallationTaskbarPreviewTarget& target, bool required,
    const PresetChoicePageServices& services)
{
    using namespace presetChoicePage;
    // An empty selection is remembered as "Select", so Cancel leaves the menu on that title.
    const QString rememberedTitle = menu.selected.value_or(selectTitle);
    const QPixmap rememberedImage = target.imageView ? target.imageView->pixmap() : QPixmap();
    const bool rememberedChange = target.didChangeSelection;

    const QStringList titles = menu.titles;
    const bool menuSaysSelect = rememberedTitle == selectTitle;
    std::optional<QString> current;
    // A required choice starts on the default preset rather than on "Select"; otherwise the menu's
    // title is kept if it is offered, then "Select" is tried. If none fits, current stays empty.
    if (required && menuSaysSelect && titles.contains(defaultPreset()))
        current = defaultPreset();
    else if (titles.contains(rememberedTitle))
        current = rememberedTitle;
    else if (titles.contains(selectTitle))
        current = selectTitle;
    // True when the page starts on the default it supplied itself or on nothing; the menu then
    // stays closed instead of dropping open below.
    const bool preselected = !current || (required && menuSaysSelect && *current != selectTitle);

    // Picks inside the page follow into the window's menu and its picture at once.
    const auto follow = [&](const std::optional<QString>& title) {
        if (isPreset(title)) {
            menu.select(*title);
            target.selectionChanged(menu);
        } else {
            menu.select(selectTitle);
        }
    };
    // Even this first step marks the target as changed and may replace its picture, before the
    // alert is shown; Cancel undoes it.
    if (isPreset(current))
        follow(current);

    bool flashMenu = false;
    // Each pass builds a new alert. What carries over between passes is current, flashMenu and the
    // demo choice.
    for (;;) {
        shell::Alert alert;
        alert.style = shell::AlertStyle::Informational;
        alert.showsApplicationIcon = true;
        alert.messageText = QString();
        alert.buttons = { u"Continue →"_s, u"Cancel"_s };

        QFont heading = QApplication::font();
        heading.setPointSizeF(shell::pointsAsPixels(16));
        heading.setBold(true);
        const QString headingText = u"Choose your free installation preset"_s;
        const int headingWidth = QFontMetrics(heading).horizontalAdvance(headingText) + 4;
        // The demo box's label whole beside the menu: the page is made wider when the row would
        // cut it.
        const QFontMetrics plain(QApplication::font());
        constexpr int popUpWidth = 185;
        const QString boxTitle = u"Install Deze Sleek Classy Preset Demo"_s;
        const QStyle* style = QApplication::style();
        const int boxWidth = plain.horizontalAdvance(boxTitle) + style->pixelMetric(QStyle::PM_IndicatorWidth)
            + style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing) + 8;
        const int boxX = headingWidth + 10 + popUpWidth + 10;
        // With a heading width of 300 the menu starts at 310 and the box at 505; a box 300 wide
        // then needs 805, more than the usual 756.
        const int width = std::max(accessorySize.width(), boxX + boxWidth);
        const QRect row = flipped(0, 318, width, 28);

        shell::AlertAccessory accessory {
            .size = QSize(width, accessorySize.height()), .fields = {}, .buttons = {}
        };
        shell::AlertAccessoryField title;
        title.kind = shell::AlertAccessoryField::Kind::Label;
        title.frame = QRect(row.x(), row.y(), headingWidth, row.height());
        title.text = headingText;
        title.pointSize = shell::pointsAsPixels(16);
        title.weight = 700;
        accessory.fields.push_back(title);

        shell::AlertAccessoryField popUp;
        popUp.kind = shell::AlertAccessoryField::Kind::PopUp;
        // QRect::right() is x + width - 1, so the extra 1 gives the true end before the gap of 10,
        // matching boxX.
        popUp.frame = QRect(title.frame.right() + 1 + 10, row.y() + 1, popUpWidth, row.height() - 2);
        popUp.items = titles;
        popUp.selected = current ? int(titles.indexOf(*current)) : -1;
        // Captures this function's locals by reference, so it must not be called after the
        // function returns.
        popUp.selectionChanged = [&](const QString& picked, shell::AlertAccessoryControls& controls) {
            current = picked;
            follow(current);
            updatePresetChoiceDetails(current, controls, services.presetImages);
        };
        accessory.fields.push_back(popUp);

        shell::AlertAccessoryField description;
        description.kind = shell::AlertAccessoryField::Kind::Label;
        description.frame = flipped(0, 270, width, 42);
        description.text = presetChoiceDescription(current);
        description.pointSize = shell::pointsAsPixels(12);
        description.maximumLines = 3;
        accessory.fields.push_back(description);

        shell::AlertAccessoryField host;
        host.kind = shell::AlertAccessoryField::Kind::ViewHost;
        host.frame = flipped(0, 0, width, 262);
        accessory.fields.push_back(host);
        alert.accessory = accessory;

        alert.checkBoxes.push_back(shell::AlertCheckBox { .title = boxTitle,
            .checked = services.choice.demoPresetWanted,
            .enabled = true,
            .changing = {},
            .enabledWhileChecked = std::nullopt,
            .frame = QRect(boxX, row.y(), width - boxX, row.height()),
            .toolTip = u"After install, Settings opens and the Sleek Classy preset is applied."_s });

        // The controls die with the alert; the deferred drop-open must not outlive them.
        auto open = std::make_shared<bool>(false);
        alert.shown = [&, open](shell::AlertAccessoryControls& controls) {
            *open = true;
            updatePresetChoiceDetails(current, controls, services.presetImages);
            // Clears the flag as it is read, so one refused Continue flashes the menu once.
            if (std::exchange(flashMenu, false))
                controls.flash(menuField);
            // The timer may fire after the alert has closed. The shared flag still exists then,
            // and it is tested before controls, which may not.
            services.scheduler.singleShot(platform::seconds(0.05), [open, &controls, preselected] {
                if (!*open || !controls.isOpen())
                    return;
                controls.bringToFront();
                if (!preselected) {
                    controls.dropOpen(menuField);
                    controls.bringToFront();
                }
            });
        };
        const shell::AlertAnswer answer = services.alerts.presentTaskbarAlert(alert, 0.5);
        *open = false;
        // Stored before the buttons are examined, so the box's state is kept after Cancel and
        // shown again on the next pass.
        if (!answer.checkBoxes.empty())
            services.choice.demoPresetWanted = answer.checkBoxes.front();

        if (answer.response == shell::alertSecondButton) {
            menu.select(rememberedTitle);
            // The picture is put back directly rather than through selectionChanged, which would
            // mark the target as changed and report a pick.
            if (target.imageView)
                target.imageView->setPixmap(rememberedImage);
            target.didChangeSelection = rememberedChange;
            return false;
        }
        if (isPreset(current)) {
            menu.select(*current);
            // Repeats what follow may already have done, so onPresetSelected can run more than
            // once for the same preset.
            target.selectionChanged(menu);
            services.choice.chosenPreset = *current;
            return true;
        }
        flashMenu = true;
    }
}

} // namespace deze::install::presets
