#pragma once

#include "platform/Screens.h"

class QScreen;

namespace deze::native {

class ReservedEdges;

// The screens as Qt knows them (RandR outputs on X11), primary first. Their visible frames leave
// out the strips our own panels reserve (ReservedEdges), their work areas do not; a change is
// announced only when the list, work areas aside, differs from the one announced last.
class QtScreens final : public platform::Screens {
    Q_OBJECT
public:
    explicit QtScreens(const ReservedEdges* ownStrips = nullptr, QObject* parent = nullptr);

    QList<platform::ScreenInfo> screens() override;

private:
    void watch(QScreen* screen);
    void reconsider();

    const ReservedEdges* ownStrips_ = nullptr;
    QList<platform::ScreenInfo> announced_;
};

} // namespace deze::native
