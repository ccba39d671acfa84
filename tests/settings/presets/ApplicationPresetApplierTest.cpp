/*
 * Applies built-in presets through the real applier and compares the model and the stored defaults
 * with what the presets' change lines promise. Each successful apply uses up one queued answer to
 * the icon question, so the answer is queued before the call. The refusal cases take a snapshot of
 * the defaults first and expect the same dictionary afterwards. The last test covers the
 * favourites, which have to come through an apply even when the layout file on disk holds
 * something else.
 */
#include "AppPresetsFixture.h"

#include "install/InstallRecord.h"
#include "settings/presets/PresetLineSettings.h"

#include <QFile>

namespace deze::settings::test {
namespace {

using namespace Qt::Literals::StringLiterals;

// The value a stored setting holds, in the form a change line gives it.
bool holds(AppModel& model, const PresetLineSetting& setting)
{
    // The stored form is compared, not the typed getter, because a change line is parsed into that
    // same form.
    const QVariant stored = model.storedForm(setting.id);
    // Doubles get a tolerance of 1e-9, so a value such as 0.69 still matches if it was rounded on
    // its way through storage.
    if (setting.value.typeId() == QMetaType::Double)
        return qAbs(stored.toDouble() - setting.value.toDouble()) < 1e-9;
    // Both sides are converted to the same integer type, so a stored 300 matches whichever numeric
    // type the variant carries.
    if (setting.value.typeId() == QMetaType::LongLong)
        return stored.toLongLong() == setting.value.toLongLong();
    return stored == setting.value;
}

TEST_F(AppPresetsTest, EveryBuiltInPresetHoldsWhatItsLinesSay)
{
    // The blue presets load their background from this folder and fail without it, so the pictures
    // have to exist before the loop starts.
    writeBluePictures();
    for (const QStringList& group : builtInPresetGroups()) {
        for (const QString& name : group) {
            if (isEmbeddedPreset(name))
                continue;
            answerIconQuestion();
            ASSERT_TRUE(applier.applyApplicationPreset(name)) << name.toStdString();
            // A later line naming the same setting wins.
            std::map<SettingId, std::pair<QString, PresetLineSetting>> last;
            // Presets are built by joining lists, so a setting can be named twice. With "Taskbar
            // Opacity: 0.69" followed by "Taskbar Opacity: 0.75", the map keeps 0.75 and the
            // earlier line is not checked.
            for (const QString& line : catalogue.presetChangeLines(name))
                if (const auto setting = presetLineSetting(line))
                    last.insert_or_assign(setting->id, std::pair { line, *setting });
            // Without this, a preset whose lines were all unreadable would pass with nothing
            // compared.
            ASSERT_FALSE(last.empty()) << name.toStdString();
            for (const auto& [id, entry] : last)
                EXPECT_TRUE(holds(model(), entry.second))
                    << name.toStdString() << ": " << entry.first.toStdString() << " holds "
                    << model().storedForm(id).toString().toStdString();
            EXPECT_EQ(model().lastUsedTaskbarPreset(), name);
        }
    }
}

TEST_F(AppPresetsTest, TopClassicWritesTopMacOSAndBecomesTheInstalledProfile)
{
    // Switched on first, so the false read below has to come from the preset and not from the
    // starting state.
    model().set(setting::glassEffectEnabled, true);
    answerIconQuestion();
    ASSERT_TRUE(applier.applyChosenApplicationPreset(u"Top Classic"_s));
    EXPECT_FALSE(model().glassEffectEnabled()); // "Glass Effect: Off" of "Top MacOS"
    EXPECT_EQ(model().groupStackSorting(), u"newToOld"_s);
    EXPECT_EQ(model().animationDurationMS(), 300);
    EXPECT_EQ(defaults().stringValue(u"installedTaskbarProfile"_s), u"Top Classic"_s);
    // Matches the identity the fixture gives the applier; a different one could look up another
    // installation's record.
    const install::InstallRecord::Identity identity { platform().paths, u"com.dezesoftware.deze"_s,
        std::nullopt, {} };
    EXPECT_EQ(install::InstallRecord::installedTaskbarProfile(identity), u"Top Classic"_s);

    // Any other built-in preset leaves the profile alone.
    answerIconQuestion();
    ASSERT_TRUE(applier.applyChosenApplicationPreset(u"Top Glass"_s));
    EXPECT_EQ(defaults().stringValue(u"installedTaskbarProfile"_s), u"Top Classic"_s);
}

// The four applies run on the same model, so each one starts from the settings the previous one
// left.
TEST_F(AppPresetsTest, BluePresetsSetStretchAndTilt)
{
    writeBluePictures();
    answerIconQuestion();
    ASSERT_TRUE(applier.applyApplicationPreset(u"Ole Blue Glass"_s));
    EXPECT_TRUE(model().taskbarStretchToFit());

    answerIconQuestion();
    ASSERT_TRUE(applier.applyApplicationPreset(u"Blue Camo 2"_s));
    EXPECT_TRUE(model().tiltIconsEnabled());
    EXPECT_TRUE(icons.themeIconImage(u"taskbarBackgroundImage"_s).has_value());

    answerIconQuestion();
    ASSERT_TRUE(applier.applyApplicationPreset(u"Ole Blue Dark"_s));
    // "Blue Camo 2" left the tilt on, so this shows that "Ole Blue Dark" turns it off itself.
    EXPECT_FALSE(model().tiltIconsEnabled());

    answerIconQuestion();
    ASSERT_TRUE(applier.applyApplicationPreset(u"Blue Camo 1"_s));
    EXPECT_FALSE(model().zudizovDovrinMode());
    EXPECT_FALSE(model().groupSingleWindowsWithoutLabels());
}

TEST_F(AppPresetsTest, CancellingTheIconQuestionChangesNothing)
{
    model().set(setting::lastUsedTaskbarPreset, u"Mine"_s);
    // Pending writes are flushed before the snapshot; otherwise the "Mine" set above could reach
    // the defaults later and look like a change made by the preset.
    model().flushPendingWrites();
    const QVariantMap before = defaults().dictionary();
    answerIconQuestion(shell::alertThirdButton);
    EXPECT_FALSE(applier.applyChosenApplicationPreset(u"Bottom Glass"_s));
    // Flushed again so that anything the cancelled apply had queued would show up in the
    // comparison.
    model().flushPendingWrites();
    EXPECT_EQ(defaults().dictionary(), before);
    EXPECT_EQ(model().lastUsedTaskbarPreset(), u"Mine"_s);
    EXPECT_EQ(layoutWrites, 0);
}

TEST_F(AppPresetsTest, AMissingBluePictureIsReportedAndChangesNothing)
{
    // The blue pictures are deliberately not written in this test, so the resource folder has
    // nothing to load for "Blue Streaks".
    model().flushPendingWrites();
    const QVariantMap before = defaults().dictionary();
    answerIconQuestion();
    EXPECT_FALSE(applier.applyApplicationPreset(u"Blue Streaks"_s));
    // The first alert is the icon question and the second is the error. The picture failure
    // therefore surfaces after the question was answered, and the defaults still have to be
    // untouched.
    ASSERT_EQ(alerts.shown.size(), 2u);
    EXPECT_EQ(alerts.shown[1].alert.messageText, u"Taskbar Background Image"_s);
    EXPECT_EQ(
        alerts.shown[1].alert.informativeText, u"The bundled image for Blue Streaks could not be loaded."_s);
    model().flushPendingWrites();
    EXPECT_EQ(defaults().dictionary(), before);
}

// The layout file is written for its other readers, but the favourites come back from memory: a
// failed write must not bring back the older list an earlier write left there.
TEST_F(AppPresetsTest, FavouritesSurviveAFailedLayoutWriteWithAStaleFile)
{
    const FavoriteList mine { StartFavorite { u"f1"_s, u"Mine"_s, u"app"_s, u"/usr/bin/mine"_s, {}, {}, 0 } };
    // Differs from the list in memory in id, name and path, so reading the file back would be
    // noticed in the last comparison.
    const QString stale = u"[{\"id\":\"old\",\"name\":\"Old\",\"kind\":\"app\",\"value\":\"/old\"}]"_s;
    QDir().mkpath(support());
    QFile file(support() + u"/Favorites Layout.json"_s);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(stale.toUtf8());
    file.close();
    model().set(setting::startFavorites, mine);
    // Just the counter moves, so the stale file is still in place when the applier carries on
    // after the write.
    layoutWriter = [this] { ++layoutWrites; }; // writes nothing: the write failed
    answerIconQuestion();
    ASSERT_TRUE(applier.applyApplicationPreset(u"Just Glass"_s));
    EXPECT_EQ(layoutWrites, 1);
    EXPECT_EQ(model().startFavorites(), mine);
}

} // namespace
} // namespace deze::settings::test
