/*
 * Builds the body of the pivo switcher's settings card: a searchable row with the view controls, a
 * thin line, and a row with the key checkbox. The entry point only returns a function; widgets are
 * made when that function is called with the card's column and body. The icon and the controls
 * come from optional callbacks in the inputs, while the checkbox is bound straight to the model.
 */
#include "settings/views/cards/PivoSwitcherOptionsCard.h"

#include "model/AppModel.h"
#include "shell/views/CardRowLayout.h"
#include "shell/views/CardRowParts.h"
#include "shell/views/SunkenLine.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

void pivoViewRow(QHBoxLayout& row, const PivoSwitcherOptionsInputs& in)
{
    QWidget* parent = row.parentWidget();
    row.setSpacing(10);
    auto* label = new QWidget(parent);
    label->setObjectName(u"pivoViewLabel"_s);
    auto* labelRow = new QHBoxLayout(label);
    labelRow->setContentsMargins(0, 0, 0, 0);
    labelRow->setSpacing(5);
    if (in.pivoSwitcherIconImage) {
        const QImage icon = in.pivoSwitcherIconImage();
        if (!icon.isNull()) {
            auto* image = new QLabel(label);
            image->setObjectName(u"pivoIcon"_s);
            // The icon is scaled in device pixels and then marked with the same ratio. At a ratio
            // of 2 it becomes 36 x 36 pixels but still fills the fixed 18 x 18 label, so it stays
            // sharp.
            const qreal ratio = label->devicePixelRatioF();
            QPixmap pixmap = QPixmap::fromImage(
                icon.scaled(QSize(18, 18) * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            pixmap.setDevicePixelRatio(ratio);
            image->setPixmap(pixmap);
            image->setFixedSize(18, 18);
            labelRow->addWidget(image);
        }
    }
    labelRow->addWidget(shell::secondaryLabel(u"Pivo View:"_s, label));
    row.addWidget(label);
    // An empty callback and one that returns null end the same way: no widget is added and the
    // stretch follows the label.
    if (QWidget* controls = in.pivoViewControls ? in.pivoViewControls(parent) : nullptr) {
        controls->setObjectName(u"pivoViewControls"_s);
        row.addWidget(controls);
    }
    row.addStretch(1);
}

} // namespace

CardContent pivoSwitcherOptionsContent(const PivoSwitcherOptionsInputs& inputs)
{
    // The inputs are copied because this function can run after the caller's struct has gone. The
    // copy still refers to the same model, which has to outlive the card.
    return [inputs](QVBoxLayout& column, QWidget& body) {
        pivoViewRow(*shell::searchableRow(column, body, u"search.piVo"_s), inputs);
        auto* divider = new QWidget(&body);
        divider->setFixedHeight(8);
        auto* frame = new QVBoxLayout(divider);
        frame->setContentsMargins(0, 0, 0, 0);
        frame->addWidget(shell::sunkenLine(divider), 0, Qt::AlignVCenter);
        column.addWidget(divider);
        auto* keys = shell::plainRow(column, body);
        auto* box = shell::boundCheckBox(u"CNTRL+TAB / SHFT+CNTRL+TAB Pivo"_s,
            shell::modelBinding(inputs.model, setting::controlTabPivoSwitcherEnabled), &body);
        box->setObjectName(u"controlTabPivoSwitcherEnabled"_s);
        keys->addWidget(box);
        keys->addStretch(1);
    };
}

} // namespace deze::settings
