#pragma once

#include "startmenu/views/StartMenuView.h"

#include <functional>

namespace deze::test {

// A Start Menu view's content for the tests: each part a test sets, nothing for the others.
struct ViewContent final : startmenu::StartMenuViewContent {
    std::function<std::optional<QImage>(const QString& key)> image;
    std::function<void(startmenu::StartMenuView& view, QWidget& area)> list;
    std::function<QWidget*(startmenu::StartMenuView& view, QWidget* area)> places;

    std::optional<QImage> themeImage(const QString& key) const override
    {
        return image ? image(key) : std::nullopt;
    }
    void fillListColumn(startmenu::StartMenuView& view, QWidget& area) override
    {
        if (list)
            list(view, area);
    }
    QWidget* placesColumn(startmenu::StartMenuView& view, QWidget* area) override
    {
        return places ? places(view, area) : nullptr;
    }
};

} // namespace deze::test
