#include "appearance/AppearanceDefaults.h"

#include "appearance/DefaultAppColors.h"
#include "model/AppModel.h"
#include "platform/Defaults.h"

using namespace Qt::StringLiterals;

namespace deze::appearance {

void seedAppearanceDefaults(AppModel& model)
{
    auto& domain = model.defaultsDomain();
    if (!domain.contains(u"defaultAppColors"_s)
        && !domain.boolValue(u"didSeedDefaultAppColors"_s).value_or(false)) {
        model.set(setting::defaultAppColors, builtInDefaultAppColors());
        model.persist(SettingId::defaultAppColors);
        (void)domain.setValue(u"didSeedDefaultAppColors"_s, true);
    }
    model.set(state::liveTabColors, StringMap());
    model.set(state::manualLiveColorIDs, StringSet());
}

} // namespace deze::appearance
