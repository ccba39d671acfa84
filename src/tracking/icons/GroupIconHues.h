#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

namespace deze {
class AppModel;
}
namespace deze::platform {
class DefaultsDomain;
}

namespace deze::tracking {

// The hues of the custom groups' glyph icons: chosen once per group from 72 steps, away from the
// other groups' hues and the user's highlight colours, kept under "customGroupIconHues".
class GroupIconHues {
public:
    // A uniform integer in 0 ... bound-1 and a uniform double in 0 ... 1; the system's random
    // source unless a test sets its own.
    std::function<int(int bound)> randomInteger;
    std::function<double()> randomUnit;
    // Announces the model's change so that group buttons redraw.
    std::function<void()> announceChange;

    GroupIconHues(AppModel& model, platform::DefaultsDomain& defaults);

    double customGroupIconHue(const QString& groupIdentifier);
    void advanceCustomGroupIconHue(const QString& groupIdentifier);
    static std::optional<double> highlightColorHue(const QString& colorText);
    QList<double> highlightColorHues() const;
    static double circularDistance(double a, double b);

private:
    static QString keyOf(const QString& groupIdentifier);
    QMap<QString, double> storedHues() const;
    void store(const QMap<QString, double>& hues);
    bool clearOfHighlights(double hue, const QList<double>& highlights) const;

    AppModel& model_;
    platform::DefaultsDomain& defaults_;
};

} // namespace deze::tracking
