/*
 * Checks which property lists the parser refuses, and with which message, against lists that must
 * still be read. A table of named byte strings drives one parameterised test: an empty reason
 * means the list has to parse, any other reason has to match the error word for word. A separate
 * test writes a large ordinary list in binary form and reads it back, so that the limits do not
 * catch normal files.
 */
#include "platform/PropertyList.h"
#include "support/HostilePropertyLists.h"

#include <gtest/gtest.h>

using namespace deze;
using namespace Qt::StringLiterals;
namespace PropertyList = deze::platform::PropertyList;

namespace {

// One row of the table. The name becomes part of the test's name, so it must be unique and hold
// only letters, digits or underscores.
struct Hostile {
    const char* name;
    QByteArray bytes;
    QString reason; // empty: read
};

std::vector<Hostile> hostileLists()
{
    using test::binaryArray;
    using test::binaryPropertyList;
    // 2000 opening tags inside a comment, far past the limit of 512, and two more inside CDATA,
    // none of them closed. The real nesting is a single array, so a depth count that took these
    // for markup would refuse a valid list.
    QByteArray commented = "<?xml version=\"1.0\"?><!-- ";
    for (int i = 0; i < 2000; ++i)
        commented += "<array>";
    commented
        += " --><plist version=\"1.0\"><array><string><![CDATA[<array><array>]]></string></array></plist>";
    // The rows at 512 and 513 levels fix the depth limit from both sides, in XML and in binary.
    // Byte strings that hold a NUL are given with their length, since a length found by searching
    // for the end would stop at the first NUL. The literal "\x53" is kept apart from "a\0b"
    // because the hex escape would otherwise swallow the a as one more digit.
    return {
        // 3 MB of arrays: libplist's recursive free ran out of stack.
        { "DeepXml", test::deeplyNestedXml(175'000), u"nested too deeply"_s },
        { "DeepBinary", test::deeplyNestedBinary(175'000), u"nested too deeply"_s },
        { "XmlAtTheLimit", test::deeplyNestedXml(512), {} },
        { "XmlPastTheLimit", test::deeplyNestedXml(513), u"nested too deeply"_s },
        { "BinaryAtTheLimit", test::deeplyNestedBinary(512), {} },
        { "BinaryPastTheLimit", test::deeplyNestedBinary(513), u"nested too deeply"_s },
        // 2^40 values from a few hundred bytes: libplist copies every reference.
        { "SharedReferences", test::sharedReferencesBinary(40), u"it unfolds into too many values"_s },
        // 2^19 values from 250 bytes: under the count, far past what so few bytes hold.
        { "SharedReferencesOfASmallFile", test::sharedReferencesBinary(19),
            u"it unfolds into too many values"_s },
        { "AFewSharedReferences", test::sharedReferencesBinary(3), {} },
        { "AnArrayThatHoldsItself", binaryPropertyList({ binaryArray({ 0 }, 1) }, 1),
            u"a value contains itself"_s },
        { "AReferencePastTheObjects", binaryPropertyList({ binaryArray({ 7 }, 1) }, 1),
            u"a damaged binary property list"_s },
        { "ACountPastTheEnd",
            binaryPropertyList({ QByteArray("\xAF\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 10) }, 1),
            u"a damaged binary property list"_s },
        { "ATruncatedTrailer", QByteArray("bplist00\xA0\x08", 10), u"a damaged binary property list"_s },
        // libplist aborts the program when it copies a key or a text that holds a NUL.
        { "AStringWithANulByte", QByteArray("<plist><array><string>a\0b</string></array></plist>", 50),
            u"a text holds a NUL character"_s },
        { "AKeyWithANulReference", "<plist><dict><key>a&#x00;b</key><true/></dict></plist>",
            u"a text holds a NUL character"_s },
        { "ABinaryKeyWithANulByte",
            binaryPropertyList({ QByteArray("\x53"
                                            "a\0b",
                                     4),
                                   QByteArray("\x09", 1), QByteArray("\xD1\x00\x01", 3) },
                1),
            u"a text holds a NUL character"_s },
        { "ABinaryUtf16TextWithANul",
            binaryPropertyList({ QByteArray("\x62\x00\x61\x00\x00", 5), binaryArray({ 0 }, 1) }, 1),
            u"a text holds a NUL character"_s },
        { "AnOrdinaryReference", "<plist><string>&#65;&#x42;&amp;</string></plist>", {} },
        // Markup inside comments and CDATA nests nothing.
        { "MarkupInCommentsAndText", commented, {} },
    };
}

// Adds no state; it only ties the parameter type to the test below.
class PropertyListShapeTest : public ::testing::TestWithParam<Hostile> { };

TEST_P(PropertyListShapeTest, IsRefusedBeforeATreeIsBuiltOrReadWhole)
{
    const Hostile& c = GetParam();
    const auto parsed = PropertyList::parse(c.bytes);
    if (c.reason.isEmpty()) {
        // error() is evaluated only when the assertion fails, which is when there is an error to
        // read.
        ASSERT_TRUE(parsed) << parsed.error().toStdString();
        EXPECT_TRUE(parsed->isValid());
    } else {
        ASSERT_FALSE(parsed);
        // The exact wording is compared, so changing a message in the parser means changing the
        // table as well.
        EXPECT_EQ(parsed.error(), c.reason);
    }
}

// ValuesIn copies the rows, so the temporary vector may go. The lambda names each case after its
// row; without it they would only be numbered.
INSTANTIATE_TEST_SUITE_P(Lists, PropertyListShapeTest, ::testing::ValuesIn(hostileLists()),
    [](const auto& param) { return std::string(param.param.name); });

// Writers share equal strings and numbers between the places that name them; such lists read.
TEST(PropertyListTest, SharedValuesOfAnOrdinaryListStillRead)
{
    // Each row is a map of three keys and three values, so 2000 rows unfold into 14,000 values
    // while only a handful are distinct. A guard against shared references has to let this ratio
    // through.
    QVariantList rows;
    for (int i = 0; i < 2000; ++i)
        rows.append(QVariantMap { { u"name"_s, u"same"_s }, { u"on"_s, true }, { u"size"_s, 1.5 } });
    const auto binary
        = PropertyList::serialize(QVariantMap { { u"rows"_s, rows } }, PropertyList::Format::Binary);
    ASSERT_TRUE(binary);
    const auto parsed = PropertyList::parse(*binary);
    ASSERT_TRUE(parsed) << parsed.error().toStdString();
    // Only the number of rows is checked, which shows that none was dropped on the way.
    EXPECT_EQ(parsed->toMap().value(u"rows"_s).toList().size(), 2000);
}

} // namespace
