#pragma once

#include <QList>
#include <QString>

namespace deze {
class AppModel;
}

namespace deze::shell {
class Alerts;
}

namespace deze::settings {

// One entry of an expert picker: the stored number and its text.
struct IntChoice {
    int value = 0;
    QString label;
    friend bool operator==(const IntChoice&, const IntChoice&) = default;
};

// The Accessibility busy limit, in milliseconds; 250 carries the "(Default)" mark whatever is
// stored.
QList<IntChoice> axBusyLimitChoices();
// Missed answers before an application counts as hung, 2 to 10; 5 carries the mark.
QList<IntChoice> axHungMissesChoices();

// The slider's position as a level: rounded, halves away from zero, kept to 0…2.
int machineSpeedLevelAt(double sliderValue);

// The slider's setter. The same level writes nothing; any other is stored and applied at once,
// and a raised one shows the re-apply banner when "speedChangeBanner" is on.
void changeMachineSpeedLevel(AppModel& model, shell::Alerts& alerts, double sliderValue);

} // namespace deze::settings
