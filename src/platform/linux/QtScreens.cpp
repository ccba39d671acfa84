#include "platform/linux/QtScreens.h"

#include <QGuiApplication>
#include <QScreen>

namespace deze::native {

QtScreens::QtScreens(QObject* parent) : Screens(parent)
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (!app)
        return;
    connect(app, &QGuiApplication::screenAdded, this, [this](QScreen* s) {
        watch(s);
        Q_EMIT screensChanged();
    });
    connect(app, &QGuiApplication::screenRemoved, this, &Screens::screensChanged);
    connect(app, &QGuiApplication::primaryScreenChanged, this, &Screens::screensChanged);
    for (auto* s : QGuiApplication::screens())
        watch(s);
}

void QtScreens::watch(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, &Screens::screensChanged);
    connect(screen, &QScreen::availableGeometryChanged, this, &Screens::screensChanged);
    connect(screen, &QScreen::physicalDotsPerInchChanged, this, &Screens::screensChanged);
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
            .visibleFrame = QRectF(s->availableGeometry()),
            .scale = dpr,
            .pixelSize = (QSizeF(s->geometry().size()) * dpr).toSize() });
    }
    return list;
}

} // namespace deze::native
