/*
 * Exercises the settings row for conserving taskbar CPU on a simulated platform. Input goes
 * through the row's own widgets, and the result is read back from the model, from the widgets and,
 * for typed minutes, from the simulated defaults store. The row is bound both ways, so a change
 * made in the model must also reach the widgets.
 */
#include "BuildConfig.h"
#include "model/AppModel.h"
#include "panels/views/TaskbarCPUConservationSetting.h"
#include "support/SimFixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

namespace deze::panels {
namespace {

using namespace Qt::StringLiterals;

class ConservationRow : public test::SimFixture {
protected:
    AppModel model { platform() };
    TaskbarCPUConservationSetting row { model };

    // Return is sent straight to the spin box to commit the text, and running the due timers lets
    // a save that is due now reach the store.
    void type(const QString& text)
    {
        QSpinBox* field = row.minutesField();
        field->findChild<QLineEdit*>()->setText(text);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &press);
        sim.clock.runDue();
    }
    // A missing key gives an invalid QVariant, whose toInt() is 0. No expected value is 0, so an
    // unsaved setting fails the comparison.
    QVariant stored(const QString& key)
    {
        return sim.defaults.domain(QString::fromLatin1(build::bundleIdentifier)).value(key).value_or(QVariant());
    }
};

TEST_F(ConservationRow, TypedMinutesAreStoredClampedAndSaved)
{
    EXPECT_TRUE(row.toggle()->isChecked());
    EXPECT_EQ(row.minutesField()->value(), 5);
    for (const auto& [typed, kept] : { std::pair { "0", 1 }, std::pair { "5000", 1440 }, std::pair { "12", 12 } }) {
        type(QString::fromLatin1(typed));
        EXPECT_EQ(model.expertConserveCPUHideMinutes(), kept) << typed;
        EXPECT_EQ(row.minutesField()->value(), kept) << typed;
        EXPECT_EQ(stored(u"expertConserveCPUHideMinutes"_s).toInt(), kept) << typed;
    }
}

TEST_F(ConservationRow, TheFieldFollowsTheSwitch)
{
    row.toggle()->click();
    EXPECT_FALSE(model.expertConserveCPUHideEnabled());
    EXPECT_FALSE(row.minutesField()->isEnabled());
    model.set(setting::expertConserveCPUHideEnabled, true);
    EXPECT_TRUE(row.minutesField()->isEnabled());
    EXPECT_TRUE(row.toggle()->isChecked());
    EXPECT_EQ(row.minutesField()->accessibleName(), u"Minutes before conserving taskbar CPU"_s);
}

} // namespace
} // namespace deze::panels
