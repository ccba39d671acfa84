/*
 * Checks how a stored setting is put into words, as a label made from its key and a text made from
 * its value, which presetSettingLine joins with a colon. Both parts are driven by tables of input
 * and expected text, and the failing row is named in the message. No fixture is needed, as the
 * functions depend on their arguments alone.
 */
#include "packages/PresetSettingLines.h"

#include <QVariantList>
#include <QVariantMap>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace deze::packages {
namespace {

TEST(PresetSettingLabel, TakesTheTableExactlyElseSpacesTheKey)
{
    // Without a row in the table, a space goes before each later capital and the first letter is
    // raised. Runs of capitals are therefore split ("MS" gives "M S"), a digit starts no new word
    // ("Clock24 Hour"), and letters beyond ASCII are raised too. An empty key stays empty.
    const std::pair<QString, QString> cases[] {
        { u"boldTaskbarText"_s, u"Bold Text"_s },
        { u"BoldTaskbarText"_s, u"Bold Taskbar Text"_s }, // another case is no row of the table
        { u"boldtaskbartext"_s, u"Boldtaskbartext"_s },
        { u"autoHideDelayMS"_s, u"Auto-hide Delay"_s },
        { u"AppleMenuBarVisibleInFullscreen"_s, u"Apple Menu Bar Visible In Fullscreen"_s },
        { u"axBusyLimitMS"_s, u"Ax Busy Limit M S"_s },
        { u"taskbarClock24Hour"_s, u"Taskbar Clock24 Hour"_s },
        { u"expertHeavyLoadMethodTwo"_s, u"Expert Heavy Load Method Two"_s },
        { u"élanVital"_s, u"Élan Vital"_s },
        { QString(), QString() },
    };
    for (const auto& [key, label] : cases)
        EXPECT_EQ(presetSettingLabel(key), label) << key.toStdString();
}

TEST(PresetSettingValueText, ReadsEachKindOfValue)
{
    // Inserted in reverse on purpose; the map keeps its keys sorted, so the text must read "a=1,
    // b=2".
    QVariantMap pairs;
    pairs.insert(u"b"_s, u"2"_s);
    pairs.insert(u"a"_s, u"1"_s);
    QVariantMap mixed;
    mixed.insert(u"a"_s, 1);
    // Numbers equal to 0 or 1 read as switches whatever their type, so 1.0 gives "On" while 2 and
    // 0.5 stay numbers. Empty text, lists and maps each get a visible placeholder.
    const std::pair<QVariant, QString> cases[] {
        { true, u"On"_s },
        { false, u"Off"_s },
        { 1, u"On"_s },
        { qint64(1), u"On"_s },
        { 0.0, u"Off"_s },
        { 1.0, u"On"_s },
        { 2, u"2"_s },
        { 250, u"250"_s },
        { 0.5, u"0.5"_s },
        { 0.25, u"0.25"_s },
        { -3, u"-3"_s },
        { u"topL"_s, u"topL"_s },
        { QString(), u"(empty)"_s },
        { QVariantList(), u"(none)"_s },
        { QVariantList { u"a"_s, u"b"_s }, u"a, b"_s },
        { pairs, u"a=1, b=2"_s },
        { QVariantMap(), u"(none)"_s },
    };
    for (const auto& [value, text] : cases)
        EXPECT_EQ(presetSettingValueText(value), text) << text.toStdString();

    // Other kinds get a generic description, never an empty text.
    EXPECT_FALSE(presetSettingValueText(QVariantList { u"a"_s, 2 }).isEmpty());
    EXPECT_FALSE(presetSettingValueText(mixed).isEmpty());
    // Data, how the settings keep their records, shows the value it holds, never its bytes.
    const std::pair<QByteArray, QString> data[] {
        { "{}", u"(none)"_s },
        { "[\"Mail\",\"Notes\"]", u"Mail, Notes"_s },
        { "{\"b\":\"2\",\"a\":\"1\"}", u"a=1, b=2"_s },
        { "plain text", u"plain text"_s },
        { QByteArray("\1\0\377", 3), u"3 bytes"_s },
    };
    // Bytes holding JSON read like the value inside, and other text reads as itself. The last row
    // is given its length because it contains a zero byte; it is no valid UTF-8 and shows only its
    // size.
    for (const auto& [bytes, text] : data)
        EXPECT_EQ(presetSettingValueText(bytes), text) << bytes.toStdString();
    EXPECT_EQ(presetSettingLine(u"boldTaskbarText"_s, true), u"Bold Text: On"_s);
}

} // namespace
} // namespace deze::packages
