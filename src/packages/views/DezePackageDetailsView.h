#pragma once

// The content of the "Package Details" panel: one package's details, read-only. A header with the
// name, the counts, sample icons and the rendered preview; a scrolling list of the package
// preview, the settings, the DEV controls and the icons; a footer with "Close".

#include "packages/DezePackageDetails.h"

#include <QWidget>

#include <functional>

namespace deze::packages {

class DezePackageDetailsView final : public QWidget {
    Q_OBJECT
public:
    DezePackageDetailsView(
        const DezePackageDetails& details, std::function<void()> close, QWidget* parent = nullptr);

    // "Settings: 3   DEV Controls: 0   Icons: 12".
    static QString countsLine(const DezePackageDetails& details);
};

} // namespace deze::packages
