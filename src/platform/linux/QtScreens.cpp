#include "platform/linux/QtScreens.h"

#include "platform/linux/ReservedEdges.h"

#include <QGuiApplication>
#include <QScreen>

namespace deze::native {

namespace {
// What a change is announced for: everything but the work area.
QList<platform::ScreenInfo> announceable(QList<platform::ScreenInfo> screens)
{
    for (platform::ScreenInfo& screen : screens)
        screen.workArea = {};
    return screens;
}
} // namespace

QtScreens::QtScreens(const ReservedEdges* ownStrips, QObject* parent) : Screens(parent), ownStrips_(ownStrips)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watch(s);
        reconsider();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &QtScreens::reconsider);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &QtScreens::reconsider);
    for (auto* s : QGuiApplication::screens())
        watch(s);
    announced_ = announceable(screens());
}

void QtScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &QtScreens::reconsider);
    connect(screen, &QScreen::availableGeometryChanged, this, &QtScreens::reconsider);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &QtScreens::reconsider);
}

void QtScreens::reconsider()
{
    // The work area follows our own struts too: that alone is no change of the screens.
    auto now = announceable(screens());
    if (now == announced_)
        return;
    announced_ = std::move(now);
    Q_EMIT screensChanged();
}

QList<platform::ScreenInfo> QtScreens::screens()
{
    QList<platform::ScreenInfo> list;
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return list;
    auto* primary = QGuiApplication::primaryScreen();
    auto all = QGuiApplication::screens();
    if (primary) {
        all.removeAll(primary);
        all.prepend(primary);
    }
    for (auto* s : all) {
        const double dpr = s->devicePixelRatio();
        list.append({ .identifier = s->name(),
            .frame = QRectF(s->geometry()),
            .visibleFrame = ownStrips_
                ? ownStrips_->withoutOwnStrips(QRectF(s->geometry()), QRectF(s->availableGeometry()))
                : QRectF(s->availableGeometry()),
            .scale = dpr,
            .pixelSize = (QSizeF(s->geometry().size()) * dpr).toSize(),
            .workArea = QRectF(s->availableGeometry()) });
    }
    return list;
}

} // namespace deze::native
