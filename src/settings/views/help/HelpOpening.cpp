#include "settings/views/help/HelpOpening.h"

#include "settings/LaunchListState.h"
#include "settings/help/HelpSections.h"
#include "settings/views/help/HelpView.h"
#include "shell/Requests.h"
#include "shell/views/ContentModals.h"

#include <QSize>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

HelpOpening::HelpOpening(LaunchListState& state, shell::ContentModals& modals, shell::Requests& requests,
    platform::Scheduler& scheduler)
    : state_(state), modals_(modals), requests_(requests), scheduler_(scheduler)
{ }

void HelpOpening::openHelp(const std::optional<QString>& anchor)
{
    const std::optional<QString> target = anchor ? std::optional(helpSectionTitle(*anchor)) : std::nullopt;
    if (!state_.isModelRegistered()) {
        auto* view = new HelpView(
            { .initialSection = target, .inTab = false, .sections = helpSections() }, scheduler_);
        const QUuid id = modals_.present(u"Deze Help & About"_s, view, QSize(800, 650));
        view->setObjectName(u"helpPanelView"_s);
        // The view was made before its panel; its Close closes that panel.
        view->setCloseAction(modals_.closeAction(id));
        return;
    }
    // The tab first: its page shows when the request reaches it, and goes to the section.
    state_.selectTab(LaunchListTab::help);
    state_.requestHelp(target);
    requests_.showSettingsWindow();
}

} // namespace deze::settings
