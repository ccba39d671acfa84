/*
 * Checks the drop rules the launch editors share: how the pointer's height in a row picks a zone,
 * how several rows share one cue, and how dragged ids travel as prefixed text. Each row's delegate
 * writes its id and zone into the same optional cue and returns whether that changed it. A leaving
 * row clears the cue only while the cue still names that row, because the next row may have
 * written its own first.
 */
#include "launchers/views/EditorRowDropDelegate.h"
#include "shell/views/ExternalHoverOnlyDropTarget.h"

#include <QMimeData>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace deze::test {
namespace {

using launchers::EditorDropCue;
using Zone = EditorDropCue::Zone;

struct ZoneCase {
    const char* name;
    double y;
    bool folder;
    Zone zone;
};

class EditorDropZones : public ::testing::TestWithParam<ZoneCase> { };

TEST_P(EditorDropZones, SplitA36PointRowAtItsExactBoundaries)
{
    EXPECT_EQ(launchers::editorDropZone(GetParam().y, 36, GetParam().folder), GetParam().zone);
}

// A plain row splits at half its height: 18 of 36 already counts as after. A folder keeps 28% at
// each edge: 36 × 0.28 = 10.08 is still before, 36 − 10.08 = 25.92 is already after, and what lies
// between is into.
INSTANTIATE_TEST_SUITE_P(EditorDropCue, EditorDropZones,
    ::testing::Values(ZoneCase { "row_17_9", 17.9, false, Zone::before }, ZoneCase { "row_18", 18, false, Zone::after },
        ZoneCase { "row_middle_has_no_into", 12, false, Zone::before },
        ZoneCase { "folder_10_08", 10.08, true, Zone::before }, ZoneCase { "folder_10_1", 10.1, true, Zone::into },
        ZoneCase { "folder_25_9", 25.9, true, Zone::into }, ZoneCase { "folder_25_92", 25.92, true, Zone::after }),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EditorDropCue, OneWritePerZoneAndAnExitKeepsTheNextRowsCue)
{
    std::optional<EditorDropCue> cue;
    int drops = 0;
    launchers::EditorRowDropDelegate a { u"a"_s, 40, true, cue, [&](const EditorDropCue&, const QMimeData&) {
                                            ++drops;
                                            return false;
                                        } };
    launchers::EditorRowDropDelegate b { u"b"_s, 40, false, cue, {} };
    // For a folder 40 high the upper edge lies at 40 × 0.28 = 11.2. So 2, 5 and 11 are all before
    // and the first alone writes, while 12 is into and writes again.
    EXPECT_TRUE(a.dropUpdated(2));
    EXPECT_FALSE(a.dropUpdated(5));
    EXPECT_FALSE(a.dropUpdated(11));
    EXPECT_TRUE(a.dropUpdated(12));
    EXPECT_EQ(cue, (EditorDropCue { u"a"_s, Zone::into }));
    EXPECT_TRUE(b.dropUpdated(30));
    a.dropExited();
    EXPECT_EQ(cue, (EditorDropCue { u"b"_s, Zone::after }));
    b.dropExited();
    EXPECT_FALSE(cue);

    // A drop clears the cue whatever the editor answers; one of neither files nor text is refused.
    QMimeData text;
    text.setText(u"x"_s);
    a.dropUpdated(20);
    EXPECT_FALSE(a.performDrop(20, text));
    EXPECT_FALSE(cue);
    EXPECT_EQ(drops, 1);
    QMimeData other;
    other.setData(u"application/octet-stream"_s, "x");
    EXPECT_FALSE(launchers::EditorRowDropDelegate::validateDrop(other));
    // A refused payload does not reach the handler, so drops stays at 1.
    EXPECT_FALSE(a.performDrop(20, other));
    EXPECT_EQ(drops, 1);
}

TEST(EditorDropCue, APayloadReadsBackOnlyUnderItsOwnPrefix)
{
    const std::unique_ptr<QMimeData> mime(
        launchers::editorDragMimeData(launchers::quicklyLaunchEditorPrefix, { u"bundle:a"_s, u"qlfolder:b"_s }));
    EXPECT_TRUE(mime->hasFormat(shell::ExternalHoverOnlyDropTarget::ownDragFormat));
    EXPECT_EQ(mime->text(), u"deze-ql-editor:bundle:a\nqlfolder:b"_s);
    EXPECT_EQ(launchers::editorDragPayloadIDs(launchers::quicklyLaunchEditorPrefix, mime->text()),
        (QStringList { u"bundle:a"_s, u"qlfolder:b"_s }));
    // No value and an empty list are different answers: a foreign prefix gives no value, the bare
    // prefix below gives an empty list. Blank lines between ids are skipped.
    EXPECT_FALSE(launchers::editorDragPayloadIDs(launchers::favoritesEditorPrefix, mime->text()));
    EXPECT_EQ(launchers::editorDragPayloadIDs(launchers::favoritesEditorPrefix, u"deze-favorites-editor:x\n\ny"_s),
        (QStringList { u"x"_s, u"y"_s }));
    EXPECT_EQ(launchers::editorDragPayloadIDs(launchers::favoritesEditorPrefix, u"deze-favorites-editor:"_s),
        QStringList {});
    EXPECT_FALSE(launchers::editorDragPayloadIDs(launchers::favoritesEditorPrefix, u"Deze-favorites-editor:x"_s));

    QMimeData files;
    files.setUrls({ QUrl::fromLocalFile(u"/tmp/a.desktop"_s), QUrl(u"https://example.org/b"_s) });
    EXPECT_EQ(launchers::droppedLocalFiles(files), QStringList { u"/tmp/a.desktop"_s });
}

} // namespace
} // namespace deze::test
