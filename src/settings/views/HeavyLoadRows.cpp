/*
 * Builds five check box rows for heavy-load behaviour and ties them to the model. A click writes
 * to the model, either through a method function that also receives the process callback or
 * straight to the row's own key. Changes of any of the five keys run one shared refresh, which
 * sets checks and enabled states for all rows together. That refresh blocks the boxes' signals, so
 * model changes do not come back as clicks.
 */
#include "settings/views/HeavyLoadRows.h"

#include "model/AppModel.h"
#include "platform/SystemInfo.h"
#include "settings/HeavyLoadOptions.h"
#include "settings/SettingsLog.h"
#include "settings/views/ListRows.h"
#include "shell/views/StatusPaintNote.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

// The widget is the whole row, so disabling it greys the caption along with the box; the box alone
// carries the checked state.
struct Row {
    QWidget* widget;
    QCheckBox* box;
};

// Sub-options differ from method rows in two ways: they are indented, and their caption gets one
// line in place of two.
Row heavyLoadRow(
    const QString& name, const QString& title, const QString& caption, bool subOption, QWidget* parent)
{
    auto* widget = new QWidget(parent);
    widget->setObjectName(name);
    auto* row = new QHBoxLayout(widget);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    if (subOption)
        row->addSpacing(22);
    auto* box = new QCheckBox(title, widget);
    box->setObjectName(u"checkbox"_s);
    shell::notePaintsOf(*box, lcSettings(), u"check:"_s + title);
    row->addWidget(box, 0, Qt::AlignTop);
    auto* text = secondaryCaption(caption, widget);
    text->setObjectName(u"caption"_s);
    const int lines = subOption ? 1 : 2;
    text->setWordWrap(lines > 1);
    // Caps the caption at its line count plus 2 pixels of slack. With a line spacing of 16, a
    // method row allows 34 and a sub-option 18. The tooltip holds the full text for when the
    // caption is cut off.
    text->setMaximumHeight(text->fontMetrics().lineSpacing() * lines + 2);
    text->setToolTip(caption);
    row->addWidget(text, 1, Qt::AlignVCenter);
    return { widget, box };
}

// A sub-option bound straight to its key.
template<SettingId I> void bindOwnKey(QCheckBox& box, AppModel& model, SettingKey<I> key)
{
    // Qt emits toggled for setChecked from code as well as for clicks, which is why the refresh
    // has to block signals. The model is held by reference and must outlive the box.
    QObject::connect(&box, &QCheckBox::toggled, &box, [&model, key](bool on) { model.set(key, on); });
}

} // namespace

HeavyLoadRows heavyLoadRows(AppModel& model, std::function<void()> applyProcessSettings, QWidget* parent)
{
    // Without macOS's App Nap and task roles the methods hold the timer slack and ask for a nice value.
    const bool macOS = model.desktopOffers(platform::DesktopFeature::MacOSServices);
    // The platform check changes wording only; the same five rows are built either way.
    const Row optimize = heavyLoadRow(u"heavyLoadOptimizeRow"_s, u"Optimize Taskbar For Heavy Loads"_s,
        macOS ? u"Keeps the taskbar quick to reveal while other apps are busy: no App Nap, the Busy app "
                u"limit on "
                u"every "
                u"window request, and a reveal before any scan"_s
              : u"Keeps the taskbar quick to reveal while other apps are busy: 1 ns of timer slack, the Busy "
                u"app "
                u"limit on every window request, and a reveal before any scan"_s,
        false, parent);
    const Row revealFresh = heavyLoadRow(u"heavyLoadRevealFreshRow"_s, u"Instant reveal, fresh tabs only"_s,
        u"The taskbar appears at once; an app that hasn't answered keeps dotted placeholders until it does"_s,
        true, parent);
    const Row methodTwo = heavyLoadRow(u"heavyLoadMethodTwoRow"_s,
        u"Optimize Taskbar For Heavy Loads: Method Two (REDO)"_s,
        macOS ? u"No App Nap, the Dock's priority, apps asked on a background thread; an app that doesn't "
                u"answer "
                u"gets "
                u"dotted tabs until it does"_s
              : u"A nice value of \u22125 where the system permits it, apps asked on a background thread; an "
                u"app that doesn't answer gets dotted tabs until it does"_s,
        false, parent);
    const Row remember = heavyLoadRow(u"rememberAppKindsRow"_s, u"Remember each app's kind"_s,
        macOS ? u"Normal app or helper: asked of macOS once per app, not on every scan"_s
              : u"Normal app or helper: asked of the system once per app, not on every scan"_s,
        true, parent);
    const Row skip = heavyLoadRow(u"skipAnimationsRow"_s, u"Skip animations during heavy load"_s,
        u"Dotted tabs drawn during a reveal: that reveal shows at once, no Center Arrow Animation"_s, true,
        parent);

    // The process steps' owner is not in every build; the methods wait for it.
    const bool canApply = static_cast<bool>(applyProcessSettings);
    // The row structs are captured by value, since this lambda is stored and runs long after the
    // function has returned. The model is captured by reference.
    auto show = [=, &model] {
        const HeavyLoadRowStates states = heavyLoadRowStates(model);
        const auto check = [](QCheckBox* box, bool on) {
            // Without the blocker, setChecked would fire toggled, store the value again and, for
            // the two methods, call their setter with the process callback a second time.
            const QSignalBlocker quiet(box);
            box->setChecked(on);
        };
        check(optimize.box, states.methodOneChecked);
        // A sub-option shows its stored value even while its row is disabled, so the choice stays
        // visible when its method is off.
        check(revealFresh.box, model.expertHeavyLoadRevealFresh());
        check(methodTwo.box, states.methodTwoChecked);
        check(remember.box, model.expertHeavyLoadRememberAppKinds());
        check(skip.box, model.expertHeavyLoadSkipAnimations());
        // An empty callback disables both method rows, though their boxes still show the stored
        // state.
        optimize.widget->setEnabled(canApply);
        methodTwo.widget->setEnabled(canApply);
        revealFresh.widget->setEnabled(states.revealFreshEnabled);
        remember.widget->setEnabled(states.methodTwoOptionsEnabled);
        skip.widget->setEnabled(states.methodTwoOptionsEnabled);
    };

    // The two method boxes go through their setter functions and not bindOwnKey, because a plain
    // write to the key would leave the process callback out.
    QObject::connect(
        optimize.box, &QCheckBox::toggled, optimize.box, [&model, applyProcessSettings](bool on) {
            setHeavyLoadOptimization(model, on, applyProcessSettings);
        });
    QObject::connect(methodTwo.box, &QCheckBox::toggled, methodTwo.box,
        [&model, applyProcessSettings](bool on) { setHeavyLoadMethodTwo(model, on, applyProcessSettings); });
    bindOwnKey(*revealFresh.box, model, setting::expertHeavyLoadRevealFresh);
    bindOwnKey(*remember.box, model, setting::expertHeavyLoadRememberAppKinds);
    bindOwnKey(*skip.box, model, setting::expertHeavyLoadSkipAnimations);

    // One widget serves as context for all five registrations, yet the refresh touches every row,
    // so the rows must be kept and destroyed together.
    QObject* context = optimize.widget;
    // Each key refreshes everything, because a row's state can depend on another row's key: the
    // sub-options are enabled or disabled from the states computed for the methods.
    model.onChange(setting::expertOptimizeHeavyLoads, context, show);
    model.onChange(setting::expertHeavyLoadMethodTwo, context, show);
    model.onChange(setting::expertHeavyLoadRevealFresh, context, show);
    model.onChange(setting::expertHeavyLoadRememberAppKinds, context, show);
    model.onChange(setting::expertHeavyLoadSkipAnimations, context, show);
    // Nothing has set the boxes before this point, so the first refresh gives them their stored
    // values.
    show();
    return { optimize.widget, revealFresh.widget, methodTwo.widget, remember.widget, skip.widget };
}

} // namespace deze::settings
