/*
 * Describes an unpacked package and runs a modal panel with the result, hiding the import dialog
 * while the panel is up.
 */
#include "packages/DezePackageInspectAction.h"

#include "shell/Alerts.h"

namespace deze::packages {

QPoint packageDetailsOrigin(QSize panel, const std::optional<QRect>& dialog, const QRect& screen)
{
    const QRect around = dialog ? *dialog : screen;
    // For a 1920 by 1080 screen at 0,0 and a 760 by 560 panel, the centre 960,540 gives the origin
    // 580,260.
    const QPointF centre = QRectF(around).center();
    return QPoint(qRound(centre.x() - panel.width() / 2.0), qRound(centre.y() - panel.height() / 2.0));
}

DezePackageInspectAction::DezePackageInspectAction(QString name, QString directory, Contents contents,
    PackageDetailsPresenter& presenter, PackageDetailsSources sources)
    : name_(std::move(name)),
      directory_(std::move(directory)),
      contents_(std::move(contents)),
      presenter_(presenter),
      sources_(std::move(sources))
{ }

void DezePackageInspectAction::inspect(shell::AlertWindow* alertWindow)
{
    const DezePackageDetails details = makePackageDetails(name_, directory_, contents_, sources_);
    const std::optional<QRect> dialog = alertWindow ? alertWindow->frame() : std::nullopt;
    if (dialog)
        alertWindow->orderOut();
    presenter_.runPackageDetails(details, dialog);
    // The dialog can lose its frame during the modal run, so it is asked afresh instead of relying
    // on `dialog`.
    if (alertWindow && alertWindow->frame())
        alertWindow->orderFront();
}

} // namespace deze::packages
