// The Search Settings sheet over a stand-in Settings window on the real X display, and what it
// does, for the end-to-end tests: "field X,Y" once the field has the focus (its centre on
// screen), "closed" when the sheet goes, then "navigated TARGET request N" when the row's
// navigation is raised. Settings live in memory: the user's files stay untouched.
#include "model/AppModel.h"
#include "platform/Platform.h"
#include "platform/native/NativePlatform.h"
#include "platform/sim/MemoryDefaults.h"
#include "settings/LaunchListWindowController.h"
#include "settings/SettingsSearchOpening.h"
#include "settings/SettingsTabState.h"
#include "settings/views/search/SettingsSearchSheet.h"
#include "support/QuietRequests.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);

    deze::native::NativePlatform native;
    deze::sim::MemoryDefaults memory;
    deze::platform::Platform platform = native.platform().withDefaults(memory);
    deze::AppModel model(platform);
    deze::test::QuietRequests requests;
    deze::settings::LaunchListWindowController launchList(model, requests);
    deze::settings::SettingsTabState tab(platform.loginItems);
    deze::settings::SettingsSearchOpening opening(tab, launchList, requests);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Deze Settings"));
    window.resize(900, 640);
    window.show();

    QTextStream out(stdout);
    // Only read until it is reported; the test closes it after that.
    deze::settings::SettingsSearchSheet* sheet = nullptr;
    QObject::connect(&opening, &deze::settings::SettingsSearchOpening::changed, [&] {
        if (!tab.showingSettingsSearch)
            out << "closed\n";
        if (tab.settingsSearchNavigationRequestID > 0)
            out << "navigated " << tab.highlightedSettingsSearchTarget.value_or(QString()) << " request "
                << tab.settingsSearchNavigationRequestID << '\n';
        out.flush();
    });
    QTimer::singleShot(300, [&] { sheet = deze::settings::SettingsSearchSheet::present(opening, &window); });

    QTimer watch;
    bool reported = false;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (reported || sheet == nullptr || !tab.settingsSearchFieldFocused)
            return;
        auto* field = sheet->findChild<QLineEdit*>(QStringLiteral("settingsSearchField"));
        const QPoint centre = field->mapToGlobal(field->rect().center());
        out << "field " << centre.x() << ',' << centre.y() << '\n';
        out.flush();
        reported = true;
    });
    watch.start(20);
    return QApplication::exec();
}
