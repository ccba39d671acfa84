#pragma once

#include "platform/Screens.h"

class QScreen;

namespace deze::native {

// The screens as Qt knows them (RandR outputs on X11), primary first.
class QtScreens final : public platform::Screens {
    Q_OBJECT
public:
    explicit QtScreens(QObject* parent = nullptr);

    QList<platform::ScreenInfo> screens() override;

private:
    void watch(QScreen* screen);
};

} // namespace deze::native
