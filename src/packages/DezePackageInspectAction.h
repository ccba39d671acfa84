#pragma once

// The "Inspect Details" action of the import dialog: describes the unpacked package and shows it
// in the modal "Package Details" panel over the dialog, which steps aside while it is up.

#include "packages/DezePackageDetails.h"

#include <QPoint>
#include <QRect>
#include <QSize>

namespace deze::shell {
class AlertWindow;
}

namespace deze::packages {

inline constexpr QSize packageDetailsPanelSize { 760, 560 };
inline constexpr QSize packageDetailsPanelMinimumSize { 620, 420 };

// The panel's top left: centred on the import dialog's frame while it exists, else on the screen.
QPoint packageDetailsOrigin(QSize panel, const std::optional<QRect>& dialog, const QRect& screen);

// Where the panel is shown; the composition hands in the widget one.
class PackageDetailsPresenter {
public:
    virtual ~PackageDetailsPresenter() = default;
    // Runs the panel modally, placed by `packageDetailsOrigin`; returns once it has closed.
    virtual void runPackageDetails(const DezePackageDetails& details, const std::optional<QRect>& dialog) = 0;
};

class DezePackageInspectAction {
public:
    DezePackageInspectAction(QString name, QString directory, Contents contents,
        PackageDetailsPresenter& presenter, PackageDetailsSources sources);

    // Described anew each time (the sample icons change); `alertWindow` is the dialog's, none
    // when it is gone.
    void inspect(shell::AlertWindow* alertWindow);

    const QString& name() const { return name_; }

private:
    QString name_;
    QString directory_;
    Contents contents_;
    PackageDetailsPresenter& presenter_;
    PackageDetailsSources sources_;
};

} // namespace deze::packages
