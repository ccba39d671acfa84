/*
 * Checks the sealed settings format from both sides: sealing screens a settings dictionary and
 * encrypts it under a passphrase, and opening reverses that and rejects whatever is malformed,
 * altered or no dictionary. Inputs come from seal() itself or from sealByHand(), which can wrap
 * contents that seal() would refuse or strip. The offsets used throughout follow from the layout:
 * a 13-byte header line, a 12-byte nonce, then the encrypted part. The last tests carry a sealed
 * preset through a package and look at the alert shown for a failed transfer.
 */
#include "packages/SealedSettings.h"
#include "packages/PackageReader.h"
#include "packages/PackageWriter.h"

#include "PackageFixture.h"
#include "platform/PropertyList.h"
#include "support/ScriptedAlerts.h"
#include "support/SimModelFixture.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace deze::packages::test {
namespace {

const QString builtInPassphrase = u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec27"_s;
// Built from the constant above, which must stay first because objects in one source file are
// initialised from top to bottom.
const SealPassphrase passphrase(builtInPassphrase);

QByteArray xml(const QVariant& value)
{
    // Unwraps the result without a check, so it is meant for values that a property list can hold.
    return *platform::PropertyList::serialize(value);
}

// `levels` dictionaries, one inside the other, around a text.
QVariant nested(int levels)
{
    // With 0 levels this is the bare text. Callers wrap the result in one more dictionary, so
    // nested(100) ends up 101 deep.
    QVariant value = u"leaf"_s;
    for (int i = 0; i < levels; ++i)
        value = QVariantMap { { u"k"_s, value } };
    return value;
}

TEST(SealPassphrase, IsTheBuiltInSettingWithAPinnedKey)
{
    // The length and digest are pinned because a changed passphrase would give another key, and
    // files sealed under the old one would no longer open.
    EXPECT_EQ(builtInPassphrase.size(), 39);
    EXPECT_EQ(QCryptographicHash::hash(builtInPassphrase.toUtf8(), QCryptographicHash::Sha256).toHex(),
        "cfe0c5cebeab1c89f4717bdfeaa34c0d56d6040c7604588b4d654e163010b4b4");
    // A file sealed by the format alone opens: the key is the passphrase's digest, nothing more.
    const QByteArray settings = xml(QVariantMap { { u"barOpacity"_s, 0.5 } });
    EXPECT_EQ(SealedSettings::open(sealByHand(settings), passphrase), settings);
}

class SealSetting : public deze::test::SimModelFixture { };

TEST_F(SealSetting, DefaultsToTheBuiltInPassphraseAndIsNeverEmpty)
{
    EXPECT_EQ(model().presetSealPassphrase(), builtInPassphrase);
    // Storing an empty value does not switch the passphrase off: reading falls back to the
    // built-in one.
    model().set(setting::presetSealPassphrase, QString());
    EXPECT_EQ(model().presetSealPassphrase(), builtInPassphrase);
    model().set(setting::presetSealPassphrase, u"Our-Office-Key"_s);
    EXPECT_EQ(model().presetSealPassphrase(), u"Our-Office-Key"_s);
}

TEST(SealedSettings, RefusesWhatIsNoSealedFile)
{
    const QByteArray settings = xml(QVariantMap { { u"barOpacity"_s, 0.5 } });
    // None of these gets as far as decryption, and all give the same error. The last one is a
    // proper sealed body whose header differs in its version digit, with mid(13) cutting off the
    // original header.
    const std::pair<const char*, QByteArray> refused[] = {
        { "empty", {} },
        { "header alone", "DEZE-PREFS-1\n" },
        { "shorter than the header", "DEZE-PREFS" },
        { "XML property list", settings },
        { "binary property list",
            *platform::PropertyList::serialize(
                QVariantMap { { u"a"_s, 1 } }, platform::PropertyList::Format::Binary) },
        { "another header", "DEZE-PREFS-2\n" + sealByHand(settings).mid(13) },
    };
    for (const auto& [what, bytes] : refused) {
        const auto opened = SealedSettings::open(bytes, passphrase);
        ASSERT_FALSE(opened) << what;
        EXPECT_EQ(opened.error(), PackageFailure(TransferError::InvalidArchive)) << what;
    }
    // Behind a valid header the body needs at least a 12-byte nonce and a 16-byte tag, 28 bytes
    // together. With 27 it is one short and gets an error of its own.
    const auto short_ = SealedSettings::open("DEZE-PREFS-1\n" + QByteArray(27, 'x'), passphrase);
    ASSERT_FALSE(short_);
    EXPECT_EQ(short_.error(), PackageFailure(CipherError::BoxTooShort));
}

TEST(SealedSettings, RefusesEveryAlterationAndEveryOtherPassphrase)
{
    const QByteArray sealed = *SealedSettings::seal(QVariantMap { { u"barOpacity"_s, 0.5 } }, passphrase);
    // The places are the first and last byte of the nonce (13 and 24), the first byte after it
    // (25), the middle and the very end. Flipping a single bit at any of them must be noticed.
    for (qsizetype at :
        { qsizetype(13), qsizetype(24), qsizetype(25), sealed.size() / 2, sealed.size() - 1 }) {
        QByteArray altered = sealed;
        altered[at] = char(altered[at] ^ 0x01);
        EXPECT_EQ(SealedSettings::open(altered, passphrase).error(),
            PackageFailure(CipherError::AuthenticationFailed))
            << at;
    }
    // One byte less still leaves a body above the minimum length, so the authentication fails and
    // not the length check.
    EXPECT_EQ(SealedSettings::open(sealed.chopped(1), passphrase).error(),
        PackageFailure(CipherError::AuthenticationFailed));
    // This passphrase differs from the right one in its last character alone.
    EXPECT_EQ(
        SealedSettings::open(sealed, SealPassphrase(u"Deze-PREFS-SEAL-KEY-V1.0-9241-afd1-ec28"_s)).error(),
        PackageFailure(CipherError::AuthenticationFailed));
    // The untouched file still opens, which ties the failures above to the alterations.
    EXPECT_TRUE(SealedSettings::open(sealed, passphrase));
}

TEST(SealedSettings, OpensOnlySettingsDictionaries)
{
    // These are sealed with the right key, so decryption succeeds and the refusal comes from
    // looking at the contents.
    const std::pair<const char*, QByteArray> plaintexts[] = {
        { "an array", xml(QVariantList { 1, 2 }) },
        { "no property list", "plain words" },
        { "nested 101 deep", xml(QVariantMap { { u"deep"_s, nested(100) } }) },
    };
    for (const auto& [what, plaintext] : plaintexts)
        EXPECT_EQ(SealedSettings::open(sealByHand(plaintext), passphrase).error(),
            PackageFailure(TransferError::InvalidPreferences))
            << what;
    // The limit is 100 levels: nested(99) plus the outer dictionary makes exactly 100 and opens,
    // while one more is refused above.
    EXPECT_TRUE(SealedSettings::open(sealByHand(xml(QVariantMap { { u"deep"_s, nested(99) } })), passphrase));

    // Sealing applies the same rules as opening. An array parses but is no dictionary, whereas
    // bytes that do not parse at all are reported with the parser's own text.
    EXPECT_EQ(SealedSettings::seal(xml(QVariantList { 1 }), passphrase).error(),
        PackageFailure(TransferError::InvalidPreferences));
    const auto garbage = SealedSettings::seal(QByteArray("no plist"), passphrase);
    ASSERT_FALSE(garbage);
    EXPECT_TRUE(std::holds_alternative<PackageFailure::SystemText>(garbage.error().reason));
    EXPECT_EQ(SealedSettings::seal(QVariantMap { { u"deep"_s, nested(100) } }, passphrase).error(),
        PackageFailure(TransferError::InvalidPreferences));
}

TEST(SealedSettings, SealsScreenedXmlWithAFreshNonce)
{
    // Only barOpacity may survive the screening. The icon paths go although their list is empty,
    // and so do the image path, the passphrase and the user name.
    const QVariantMap settings { { u"barOpacity"_s, 0.5 },
        { u"customQuickLaunchIconPaths"_s, QVariantList {} },
        { u"backgroundImage"_s, u"~/Pictures/sky.png"_s }, { u"presetSealPassphrase"_s, builtInPassphrase },
        { u"User_Name"_s, u"me"_s } };
    const QByteArray binary
        = *platform::PropertyList::serialize(settings, platform::PropertyList::Format::Binary);
    const QByteArray first = *SealedSettings::seal(binary, passphrase);
    const QByteArray second = *SealedSettings::seal(binary, passphrase);
    // The same settings give the same length, but a fresh nonce changes both the nonce bytes and
    // everything encrypted after them. Reusing a nonce under one key would break the cipher's
    // protection.
    EXPECT_EQ(first.size(), second.size());
    EXPECT_NE(first.mid(13, 12), second.mid(13, 12));
    EXPECT_NE(first.mid(25), second.mid(25));
    const QByteArray plain = *SealedSettings::open(first, passphrase);
    // The input was a binary property list, yet the sealed text is XML.
    EXPECT_TRUE(plain.startsWith("<?xml"));
    EXPECT_EQ(plain, *SealedSettings::open(second, passphrase));
    EXPECT_EQ(SealedSettings::openSettings(first, passphrase), (QVariantMap { { u"barOpacity"_s, 0.5 } }));
    // The overhead is fixed: 13 bytes of header, 12 of nonce and 16 of tag make 41.
    EXPECT_EQ(first.size(), 41 + plain.size());
}

TEST(SealedSettings, ResealsOnlyWhatTheScreeningChanges)
{
    const QByteArray clean = *SealedSettings::seal(QVariantMap { { u"barOpacity"_s, 0.5 } }, passphrase);
    // Byte equality shows that the file was handed back as it was, since sealing again would have
    // drawn a new nonce.
    EXPECT_EQ(SealedSettings::resealScreened(clean, passphrase), clean);

    // Sealed by hand because seal() would already have dropped iconPath, leaving nothing for the
    // reseal to change.
    const QByteArray local
        = sealByHand(xml(QVariantMap { { u"barOpacity"_s, 0.5 }, { u"iconPath"_s, u"/x"_s } }));
    const auto resealed = SealedSettings::resealScreened(local, passphrase);
    ASSERT_TRUE(resealed);
    // The different nonce shows a newly sealed file, and the settings opened from it no longer
    // hold the path.
    EXPECT_NE(resealed->mid(13, 12), local.mid(13, 12));
    EXPECT_EQ(
        SealedSettings::openSettings(*resealed, passphrase), (QVariantMap { { u"barOpacity"_s, 0.5 } }));
}

TEST_F(PackageTest, ThePassphraseNeverLeavesInAPackage)
{
    // A preset that somehow still holds the passphrase, sealed by hand past the screening.
    writeFile(u"src/deze_preset.deze"_s,
        sealByHand(
            xml(QVariantMap { { u"presetSealPassphrase"_s, builtInPassphrase }, { u"barOpacity"_s, 1.0 } })));
    const QString package = path(u"out.qpak"_s);
    // Writing the package has to screen the preset again, as the file on disk still carries the
    // passphrase.
    ASSERT_TRUE(writePortablePackage({ u"deze_preset.deze"_s }, path(u"src"_s), package, passphrase));
    const QString out = destination();
    ASSERT_TRUE(extractPackage(package, out));
    // The extracted copy must open with the same passphrase, so the check looks at the decrypted
    // settings and not merely at unreadable bytes.
    const QByteArray plain = *SealedSettings::open(read(out + u"/deze_preset.deze"_s), passphrase);
    EXPECT_FALSE(plain.contains(builtInPassphrase.toUtf8()));
    EXPECT_FALSE(plain.contains("presetSealPassphrase"));
    EXPECT_FALSE(read(package).contains(builtInPassphrase.toUtf8()));
}

TEST(TransferFailure, ShowsOneAlertWithTheMessage)
{
    deze::test::ScriptedAlerts alerts;
    reportTransferFailure(TransferError::InvalidArchive, alerts);
    // Checked with ASSERT since the lines below index the first alert.
    ASSERT_EQ(alerts.shown.size(), 1u);
    EXPECT_EQ(alerts.shown[0].alert.messageText, u"Settings Transfer Failed"_s);
    EXPECT_EQ(alerts.shown[0].alert.informativeText,
        u"This is not a valid Deze settings file, or it could not be decrypted."_s);
    EXPECT_EQ(alerts.shown[0].alert.buttons, QStringList { u"OK"_s });
    EXPECT_EQ(alerts.shown[0].alert.style, shell::AlertStyle::Warning);
}

} // namespace
} // namespace deze::packages::test
