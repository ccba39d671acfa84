/*
 * Fills a settings card with two rows: an icon, a label and a strip of view controls, then, under
 * a thin line, a checkbox bound to a model setting. build() only hands its arguments on to the
 * static rows(), which needs no card object, just a model, a source for the icon and somewhere to
 * put the widgets. The card holds no setting values itself; the controls and the checkbox are
 * given the model to work on.
 */
#include "switcher/views/PivoSwitcherOptionsCard.h"

#include "appearance/IconImages.h"
#include "launchers/QuicklyLaunchItems.h"
#include "model/AppModel.h"
#include "shell/views/CardRowLayout.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SunkenLine.h"
#include "switcher/views/PivoViewControls.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::switcher {

namespace {

void pivoViewRow(QHBoxLayout& row, AppModel& model, const std::function<QImage()>& pivoSwitcherIconImage)
{
    QWidget* parent = row.parentWidget();
    row.setSpacing(10);
    auto* label = new QWidget(parent);
    label->setObjectName(u"pivoViewLabel"_s);
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(5);
    // Calling an empty std::function would throw, and a null image would leave an 18-pixel gap
    // before the text, so in either case the label stands alone.
    if (pivoSwitcherIconImage) {
        const QImage icon = pivoSwitcherIconImage();
        if (!icon.isNull()) {
            auto* image = new QLabel(label);
            image->setObjectName(u"pivoIcon"_s);
            // A non-square icon is stretched to fill the square instead of being fitted inside it.
            image->setPixmap(appearance::fittedPixmap(
                icon, QSize(18, 18), label->devicePixelRatioF(), Qt::IgnoreAspectRatio));
            image->setFixedSize(18, 18);
            labelRow->addWidget(image);
        }
    }
    labelRow->addWidget(shell::secondaryLabel(u"Pivo View:"_s, label));
    row.addWidget(label);
    // The switcher's own strip, with no displayed mode and no actions (so no lock and no
    // permission reset).
    auto* controls = new PivoViewControls({ .model = model, .settingsStyle = true }, parent);
    controls->setObjectName(u"pivoViewControls"_s);
    row.addWidget(controls);
    row.addStretch(1);
}

} // namespace

PivoSwitcherOptionsCard::PivoSwitcherOptionsCard(launchers::QuicklyLaunchItems& items) : items_(items)
{ }

shell::SettingsCardData PivoSwitcherOptionsCard::data() const
{
    return { .section = shell::SettingsCardSection::options,
        .name = u"card.pivoSwitcherOptions"_s,
        .title = u"Pivo Switcher Options"_s,
        .expanded = shell::SettingsCardFlag::piVo,
        .glyph = {} };
}

void PivoSwitcherOptionsCard::build(const shell::SettingsCardContext& tab, QVBoxLayout& column, QWidget& body)
{
    // The lambda captures the launch items themselves and not this card. It is called once, while
    // the row is built, so the row shows the icon as it was at that moment.
    rows(
        tab.model, [&items = items_] { return items.pivoSwitcherIconImage(); }, column, body);
}

void PivoSwitcherOptionsCard::rows(
    AppModel& model, const std::function<QImage()>& pivoSwitcherIconImage, QVBoxLayout& column, QWidget& body)
{
    pivoViewRow(*shell::searchableRow(column, body, u"search.piVo"_s), model, pivoSwitcherIconImage);
    auto* divider = new QWidget(&body);
    // The fixed height is the whole gap between the two rows, with the line centred in it.
    divider->setFixedHeight(8);
    auto* frame = new QVBoxLayout(divider);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(shell::sunkenLine(divider), 0, Qt::AlignVCenter);
    column.addWidget(divider);
    auto* keys = shell::plainRow(column, body);
    auto* box = shell::boundCheckBox(u"CNTRL+TAB / SHFT+CNTRL+TAB Pivo"_s,
        shell::modelBinding(model, setting::controlTabPivoSwitcherEnabled), &body);
    box->setObjectName(u"controlTabPivoSwitcherEnabled"_s);
    keys->addWidget(box);
    keys->addStretch(1);
}

} // namespace deze::switcher
