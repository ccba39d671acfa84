/*
 * Draws named symbols with the Material Icons font, as paths on a painter, as images or as kept
 * icons. A symbol name is looked up as a ligature, the ligature is shaped to one glyph index, and
 * the glyph's outline at a whole pixel size is centred in the target and filled. An icon is made
 * from an image, and an image by the same drawing routine, so all three look alike; a dashed box
 * with a question mark stands in when any step fails. The font must be loaded before the first
 * shaping, and the static caches have no lock, so calls must not overlap on several threads.
 */
#include "appearance/Glyphs.h"

#include "appearance/KeptImagePainter.h"

#include <QFont>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QRawFont>
#include <QTextLayout>

#include <cmath>

namespace deze::appearance {

using namespace Qt::StringLiterals;

namespace {

// Must be the family name exactly as QFontDatabase reports it, because loadFont looks for it in
// that list and GlyphFont asks for the font by it.
const QString fontFamily = QStringLiteral("Material Icons");
// Where Debian puts the font, for a session whose font configuration does not list it.
const QString debianFontFile
    = QStringLiteral("/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf");

// Symbol name → Material Icons ligature. Names that stored settings and views use; a new symbol
// gets its line here.
const QHash<QString, QString>& table()
{
    // Built on the first call and kept. Several symbols may share a ligature (all three of the 3x3
    // grid names give "apps"), so a ligature does not lead back to one symbol. A ligature the font
    // lacks does not fail here: it shows up as the dashed box when the symbol is drawn.
    static const QHash<QString, QString> names = {
        // Arrows and chevrons.
        { u"arrow.right"_s, u"arrow_forward"_s },
        { u"arrow.left"_s, u"arrow_back"_s },
        { u"arrow.up"_s, u"arrow_upward"_s },
        { u"arrow.down"_s, u"arrow_downward"_s },
        { u"arrow.up.circle"_s, u"arrow_circle_up"_s },
        { u"arrow.down.circle"_s, u"arrow_circle_down"_s },
        { u"arrow.right.circle.fill"_s, u"arrow_circle_right"_s },
        { u"arrow.clockwise"_s, u"refresh"_s },
        { u"arrow.clockwise.circle"_s, u"autorenew"_s },
        { u"arrow.counterclockwise"_s, u"replay"_s },
        { u"arrow.triangle.2.circlepath"_s, u"sync"_s },
        { u"arrow.up.forward.app"_s, u"open_in_new"_s },
        { u"arrow.left.and.right"_s, u"swap_horiz"_s },
        { u"arrow.left.arrow.right"_s, u"swap_horiz"_s },
        { u"arrow.up.arrow.down"_s, u"swap_vert"_s },
        { u"arrow.up.and.down.and.arrow.left.and.right"_s, u"open_with"_s },
        { u"arrow.turn.down.right"_s, u"subdirectory_arrow_right"_s },
        { u"arrow.uturn.backward.square"_s, u"undo"_s },
        { u"arrow.up.square"_s, u"publish"_s },
        { u"arrow.down.square"_s, u"get_app"_s },
        { u"arrow.down.doc"_s, u"file_download"_s },
        { u"arrow.right.to.line"_s, u"last_page"_s },
        { u"arrow.forward.to.line"_s, u"last_page"_s },
        { u"arrow.left.to.line"_s, u"first_page"_s },
        { u"arrow.backward.to.line"_s, u"first_page"_s },
        { u"arrow.up.to.line"_s, u"vertical_align_top"_s },
        { u"arrow.down.to.line"_s, u"vertical_align_bottom"_s },
        { u"arrow.up.left.and.arrow.down.right"_s, u"open_in_full"_s },
        { u"arrow.up.backward.and.arrow.down.forward"_s, u"open_in_full"_s },
        { u"arrow.down.right.and.arrow.up.left"_s, u"close_fullscreen"_s },
        { u"arrow.down.forward.and.arrow.up.backward"_s, u"close_fullscreen"_s },
        { u"arrow.right.and.line.vertical.and.arrow.left"_s, u"compare_arrows"_s },
        { u"chevron.right"_s, u"chevron_right"_s },
        { u"chevron.left"_s, u"chevron_left"_s },
        { u"chevron.up"_s, u"expand_less"_s },
        { u"chevron.down"_s, u"expand_more"_s },
        { u"chevron.right.2"_s, u"keyboard_double_arrow_right"_s },
        { u"chevron.up.chevron.down"_s, u"unfold_more"_s },
        { u"chevron.left.forwardslash.chevron.right"_s, u"code"_s },
        { u"arrowtriangle.right.fill"_s, u"arrow_right"_s },
        { u"arrowtriangle.left.fill"_s, u"arrow_left"_s },
        { u"arrowtriangle.up.fill"_s, u"arrow_drop_up"_s },
        { u"arrowtriangle.down.fill"_s, u"arrow_drop_down"_s },
        { u"play.fill"_s, u"play_arrow"_s },
        { u"forward.fill"_s, u"fast_forward"_s },
        { u"paperplane.fill"_s, u"send"_s },
        // Marks and shapes.
        { u"xmark"_s, u"close"_s },
        { u"xmark.circle"_s, u"highlight_off"_s },
        { u"xmark.circle.fill"_s, u"cancel"_s },
        { u"xmark.square"_s, u"disabled_by_default"_s },
        { u"xmark.rectangle"_s, u"cancel_presentation"_s },
        { u"xmark.rectangle.portrait"_s, u"cancel_presentation"_s },
        { u"plus"_s, u"add"_s },
        { u"minus"_s, u"remove"_s },
        { u"minus.circle"_s, u"remove_circle_outline"_s },
        { u"minus.circle.fill"_s, u"remove_circle"_s },
        { u"minus.rectangle"_s, u"indeterminate_check_box"_s },
        { u"minus.rectangle.fill"_s, u"indeterminate_check_box"_s },
        { u"checkmark"_s, u"check"_s },
        { u"checkmark.circle"_s, u"check_circle_outline"_s },
        { u"checkmark.circle.fill"_s, u"check_circle"_s },
        { u"checkmark.square.fill"_s, u"check_box"_s },
        { u"checkmark.seal"_s, u"verified"_s },
        { u"circle.fill"_s, u"circle"_s },
        { u"circle.lefthalf.filled"_s, u"contrast"_s },
        { u"diamond.fill"_s, u"diamond"_s },
        { u"star"_s, u"star_border"_s },
        { u"star.fill"_s, u"star"_s },
        { u"star.square"_s, u"stars"_s },
        { u"sparkle"_s, u"flare"_s },
        { u"sparkles"_s, u"auto_awesome"_s },
        { u"bolt.fill"_s, u"bolt"_s },
        { u"bolt.horizontal"_s, u"electric_bolt"_s },
        { u"bolt.horizontal.fill"_s, u"electric_bolt"_s },
        { u"equal.circle"_s, u"drag_handle"_s },
        { u"line.diagonal"_s, u"horizontal_rule"_s },
        { u"infinity"_s, u"all_inclusive"_s },
        { u"info.circle"_s, u"info_outline"_s },
        { u"info.circle.fill"_s, u"info"_s },
        { u"questionmark.circle"_s, u"help_outline"_s },
        { u"questionmark.square.dashed"_s, u"help_center"_s },
        { u"exclamationmark.magnifyingglass"_s, u"search_off"_s },
        // Grids, stacks, windows and lists.
        { u"circle.grid.3x3.fill"_s, u"apps"_s },
        { u"square.grid.3x3"_s, u"apps"_s },
        { u"square.grid.3x3.fill"_s, u"apps"_s },
        { u"square.grid.2x2"_s, u"grid_view"_s },
        { u"square.grid.2x2.fill"_s, u"grid_view"_s },
        { u"square.stack.3d.up"_s, u"layers"_s },
        { u"square.stack.3d.up.fill"_s, u"layers"_s },
        { u"square.3.layers.3d"_s, u"layers"_s },
        { u"square.split.2x1"_s, u"vertical_split"_s },
        { u"square.text.square"_s, u"article"_s },
        { u"square.and.arrow.up"_s, u"ios_share"_s },
        { u"square.and.arrow.down"_s, u"download"_s },
        { u"square.and.arrow.down.on.square"_s, u"save_alt"_s },
        { u"plus.square.on.square"_s, u"library_add"_s },
        { u"plus.rectangle.on.rectangle"_s, u"add_to_photos"_s },
        { u"plus.app"_s, u"add_box"_s },
        { u"app"_s, u"crop_square"_s },
        { u"app.dashed"_s, u"check_box_outline_blank"_s },
        { u"app.badge"_s, u"notifications_active"_s },
        { u"app.badge.fill"_s, u"notifications_active"_s },
        { u"macwindow"_s, u"web_asset"_s },
        { u"macwindow.badge.plus"_s, u"add_to_queue"_s },
        { u"macwindow.on.rectangle"_s, u"filter_none"_s },
        { u"menubar.rectangle"_s, u"web_asset"_s },
        { u"dock.rectangle"_s, u"call_to_action"_s },
        { u"rectangle.stack"_s, u"filter_none"_s },
        { u"rectangle.stack.badge.plus"_s, u"library_add"_s },
        { u"rectangle.3.group"_s, u"dashboard"_s },
        { u"rectangle.split.3x1"_s, u"view_column"_s },
        { u"rectangle.split.2x1"_s, u"vertical_split"_s },
        { u"rectangle.badge.minus"_s, u"remove_from_queue"_s },
        { u"slider.horizontal.3"_s, u"tune"_s },
        { u"line.3.horizontal"_s, u"menu"_s },
        { u"list.bullet"_s, u"format_list_bulleted"_s },
        { u"list.number"_s, u"format_list_numbered"_s },
        { u"list.bullet.indent"_s, u"format_indent_increase"_s },
        { u"list.bullet.rectangle"_s, u"list_alt"_s },
        { u"doc.badge.plus"_s, u"note_add"_s },
        { u"doc.on.doc"_s, u"content_copy"_s },
        { u"character.cursor.ibeam"_s, u"text_fields"_s },
        // Things.
        { u"lock"_s, u"lock_outline"_s },
        { u"lock.fill"_s, u"lock"_s },
        { u"lock.open"_s, u"lock_open"_s },
        { u"gearshape"_s, u"settings"_s },
        { u"gearshape.fill"_s, u"settings"_s },
        { u"gearshape.2"_s, u"settings_suggest"_s },
        { u"magnifyingglass"_s, u"search"_s },
        { u"binoculars"_s, u"travel_explore"_s },
        { u"trash"_s, u"delete_outline"_s },
        { u"trash.fill"_s, u"delete"_s },
        { u"trash.slash"_s, u"delete_forever"_s },
        { u"folder"_s, u"folder_open"_s },
        { u"folder.fill"_s, u"folder"_s },
        { u"folder.badge.plus"_s, u"create_new_folder"_s },
        { u"folder.badge.minus"_s, u"folder_off"_s },
        { u"folder.badge.gearshape"_s, u"folder_special"_s },
        { u"tray.and.arrow.down"_s, u"move_to_inbox"_s },
        { u"terminal"_s, u"terminal"_s },
        { u"command"_s, u"keyboard_command_key"_s },
        { u"command.square"_s, u"keyboard_command_key"_s },
        { u"command.circle"_s, u"keyboard_command_key"_s },
        { u"keyboard"_s, u"keyboard"_s },
        { u"desktopcomputer"_s, u"desktop_windows"_s },
        { u"laptopcomputer"_s, u"laptop"_s },
        { u"display"_s, u"monitor"_s },
        { u"server.rack"_s, u"dns"_s },
        { u"externaldrive"_s, u"storage"_s },
        { u"photo"_s, u"photo"_s },
        { u"photo.on.rectangle"_s, u"photo_library"_s },
        { u"photo.on.rectangle.angled"_s, u"collections"_s },
        { u"camera.viewfinder"_s, u"crop_free"_s },
        { u"paintpalette"_s, u"palette"_s },
        { u"swatchpalette"_s, u"palette"_s },
        { u"paintbrush"_s, u"brush"_s },
        { u"paintbrush.fill"_s, u"brush"_s },
        { u"eyedropper"_s, u"colorize"_s },
        { u"drop"_s, u"water_drop"_s },
        { u"drop.fill"_s, u"water_drop"_s },
        { u"drop.halffull"_s, u"opacity"_s },
        { u"eye"_s, u"visibility"_s },
        { u"eye.slash"_s, u"visibility_off"_s },
        { u"pencil"_s, u"edit"_s },
        { u"hammer"_s, u"build"_s },
        { u"hammer.fill"_s, u"build"_s },
        { u"hammer.circle"_s, u"build_circle"_s },
        { u"wrench.and.screwdriver.fill"_s, u"handyman"_s },
        { u"stethoscope"_s, u"medical_services"_s },
        { u"pin"_s, u"push_pin"_s },
        { u"mug"_s, u"coffee"_s },
        { u"curlybraces"_s, u"data_object"_s },
        { u"shippingbox"_s, u"inventory_2"_s },
        { u"bag"_s, u"shopping_bag"_s },
        { u"leaf"_s, u"eco"_s },
        { u"globe"_s, u"public"_s },
        { u"link.badge.plus"_s, u"add_link"_s },
        { u"envelope.fill"_s, u"email"_s },
        { u"bell.badge.fill"_s, u"notifications_active"_s },
        { u"person.crop.square"_s, u"account_box"_s },
        { u"face.smiling"_s, u"sentiment_satisfied"_s },
        { u"hand.tap"_s, u"touch_app"_s },
        { u"hand.tap.fill"_s, u"touch_app"_s },
        { u"hand.raised"_s, u"back_hand"_s },
        { u"cube.transparent"_s, u"view_in_ar"_s },
        { u"transform.rotation.z"_s, u"rotate_right"_s },
        { u"accessibility"_s, u"accessibility"_s },
        { u"power"_s, u"power_settings_new"_s },
        { u"powerplug.fill"_s, u"power"_s },
        { u"tortoise"_s, u"slow_motion_video"_s },
        { u"tortoise.fill"_s, u"slow_motion_video"_s },
        { u"hare"_s, u"speed"_s },
        { u"hare.fill"_s, u"speed"_s },
        { u"gauge.with.dots.needle.33percent"_s, u"speed"_s },
        { u"waveform.path.ecg.rectangle"_s, u"monitor_heart"_s },
        { u"clock"_s, u"schedule"_s },
        { u"clock.arrow.circlepath"_s, u"history"_s },
        { u"clock.badge.exclamationmark"_s, u"update"_s },
        { u"stop.circle"_s, u"stop_circle"_s },
        // The icon picker's symbols.
        { u"airplane"_s, u"flight"_s },
        { u"app.fill"_s, u"web_asset"_s },
        { u"archivebox.fill"_s, u"archive"_s },
        { u"arrow.down.circle.fill"_s, u"arrow_circle_down"_s },
        { u"arrow.up.circle.fill"_s, u"arrow_circle_up"_s },
        { u"bell.fill"_s, u"notifications"_s },
        { u"book.fill"_s, u"menu_book"_s },
        { u"bookmark.fill"_s, u"bookmark"_s },
        { u"briefcase.fill"_s, u"work"_s },
        { u"building.2.fill"_s, u"apartment"_s },
        { u"calendar"_s, u"calendar_today"_s },
        { u"camera.fill"_s, u"photo_camera"_s },
        { u"car.fill"_s, u"directions_car"_s },
        { u"cart.fill"_s, u"shopping_cart"_s },
        { u"chart.bar.fill"_s, u"bar_chart"_s },
        { u"clock.fill"_s, u"schedule"_s },
        { u"cloud.fill"_s, u"cloud"_s },
        { u"crown.fill"_s, u"emoji_events"_s },
        { u"cup.and.saucer.fill"_s, u"local_cafe"_s },
        { u"cursorarrow"_s, u"near_me"_s },
        { u"doc.fill"_s, u"insert_drive_file"_s },
        { u"doc.on.doc.fill"_s, u"file_copy"_s },
        { u"doc.text.fill"_s, u"description"_s },
        { u"exclamationmark.circle.fill"_s, u"error"_s },
        { u"exclamationmark.triangle.fill"_s, u"warning"_s },
        { u"film.fill"_s, u"movie"_s },
        { u"flag.fill"_s, u"flag"_s },
        { u"flame.fill"_s, u"whatshot"_s },
        { u"folder.fill.badge.plus"_s, u"create_new_folder"_s },
        { u"gamecontroller.fill"_s, u"sports_esports"_s },
        { u"gearshape.2.fill"_s, u"miscellaneous_services"_s },
        { u"gift.fill"_s, u"card_giftcard"_s },
        { u"graduationcap.fill"_s, u"school"_s },
        { u"headphones"_s, u"headphones"_s },
        { u"heart.fill"_s, u"favorite"_s },
        { u"hexagon.fill"_s, u"hexagon"_s },
        { u"house.fill"_s, u"home"_s },
        { u"key.fill"_s, u"vpn_key"_s },
        { u"keyboard.fill"_s, u"keyboard"_s },
        { u"leaf.fill"_s, u"eco"_s },
        { u"link"_s, u"link"_s },
        { u"list.clipboard.fill"_s, u"assignment"_s },
        { u"location.fill"_s, u"navigation"_s },
        { u"map.fill"_s, u"map"_s },
        { u"megaphone.fill"_s, u"campaign"_s },
        { u"message.fill"_s, u"chat_bubble"_s },
        { u"mic.fill"_s, u"mic"_s },
        { u"moon.fill"_s, u"dark_mode"_s },
        { u"music.note"_s, u"music_note"_s },
        { u"network"_s, u"lan"_s },
        { u"option"_s, u"alt_route"_s },
        { u"paperclip"_s, u"attach_file"_s },
        { u"person.2.fill"_s, u"people"_s },
        { u"person.fill"_s, u"person"_s },
        { u"photo.fill"_s, u"photo"_s },
        { u"plus.circle.fill"_s, u"add_circle"_s },
        { u"questionmark.circle.fill"_s, u"help"_s },
        { u"rectangle.on.rectangle"_s, u"filter_none"_s },
        { u"scissors"_s, u"content_cut"_s },
        { u"seal.fill"_s, u"verified"_s },
        { u"shield.fill"_s, u"shield"_s },
        { u"sidebar.left"_s, u"vertical_split"_s },
        { u"square.fill"_s, u"stop"_s },
        { u"tag.fill"_s, u"local_offer"_s },
        { u"terminal.fill"_s, u"terminal"_s },
        { u"timer"_s, u"timer"_s },
        { u"tray.full.fill"_s, u"inbox"_s },
        { u"triangle.fill"_s, u"change_history"_s },
        { u"tv.fill"_s, u"tv"_s },
        { u"wand.and.stars"_s, u"auto_fix_high"_s },
        { u"wifi"_s, u"wifi"_s },
        { u"wrench.fill"_s, u"build"_s },
        // Status controls.
        { u"sun.max"_s, u"light_mode"_s },
        { u"sun.max.fill"_s, u"light_mode"_s },
        { u"sun.min.fill"_s, u"brightness_low"_s },
        { u"speaker.slash.fill"_s, u"volume_off"_s },
        { u"speaker.wave.1.fill"_s, u"volume_mute"_s },
        { u"speaker.wave.2"_s, u"volume_down"_s },
        { u"speaker.wave.2.fill"_s, u"volume_down"_s },
        { u"speaker.wave.3.fill"_s, u"volume_up"_s },
        { u"battery.100percent"_s, u"battery_full"_s },
        { u"battery.75percent"_s, u"battery_5_bar"_s },
        { u"battery.50percent"_s, u"battery_4_bar"_s },
        { u"battery.25percent"_s, u"battery_2_bar"_s },
        { u"battery.0percent"_s, u"battery_0_bar"_s },
    };
    return names;
}

// Registers the symbol font and tells whether its family can be used. It runs once, through
// fontAvailable, and has to run before the first GlyphFont is made.
bool loadFont()
{
    // The system's fonts are read in first: a font added before them is set up again with them,
    // about as costly as reading them; added after, it joins them as it is.
    (void)QFontDatabase::families();
    // Added even when the session lists the family: the last file added for a style is the one
    // drawn, and the session may list the compressed web copies beside the TrueType one, whose
    // decompression costs every start about 10 ms.
    (void)QFontDatabase::addApplicationFont(debianFontFile);
    // The family list decides, not the result of adding the file: where that file is missing, a
    // font the session itself provides under this family is enough.
    return QFontDatabase::families().contains(fontFamily);
}

// Material glyphs fill their em square; a symbol beside text of a point size stands a little
// taller than the text.
constexpr double sideFactor = 1.2;

// The pen width as a fraction of the glyph's side. At a side of 24, Bold gives a pen of 1.2; the
// pen is centred on the outline, so each edge moves outwards by 0.6.
double strokeFactor(GlyphWeight weight)
{
    // The font has one weight; heavier ones are drawn with an outline stroke of the fill colour.
    switch (weight) {
    case GlyphWeight::Medium:
        return 0.02;
    case GlyphWeight::Semibold:
        return 0.035;
    case GlyphWeight::Bold:
        return 0.05;
    case GlyphWeight::Heavy:
        return 0.065;
    case GlyphWeight::Black:
        return 0.08;
    // The weights not listed above get no stroke, and draw takes 0 as a sign to switch the pen off
    // altogether.
    default:
        return 0.0;
    }
}

// Takes the place of a symbol that has no outline, at about the size the glyph would have had. It
// changes the painter's pen, brush and font without putting them back, so the caller must save and
// restore the painter around it.
void drawFallback(QPainter& painter, const QRectF& rect, double side, const QColor& color)
{
    // The box covers 80% of the side around the centre of the rectangle: a side of 24 gives a box
    // of 19.2, with 9.6 on either side of the centre.
    const QRectF box(rect.center().x() - side * 0.4, rect.center().y() - side * 0.4, side * 0.8, side * 0.8);
    // The line gets thicker with the symbol but stays at least 1 wide: a side of 24 gives about
    // 1.7, and sides up to 14 give 1.
    QPen pen(color, std::max(1.0, side / 14.0), Qt::DashLine);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, side * 0.12, side * 0.12);
    QFont font = painter.font();
    // QFont takes only pixel sizes above zero, so a tiny symbol is held at 1; a side of 24 gives
    // 14.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(side * 0.6))));
    font.setBold(true);
    painter.setFont(font);
    // Replaces the dashed pen, since text takes its colour from the pen.
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("?"));
}

// A glyph's outline at the origin of its baseline, with the advance that centres it: shaping the
// ligature is most of a glyph's cost, and bars draw the same few glyphs at a few sizes again and
// again.
struct GlyphOutline {
    // Kept at the origin, so one outline serves every position: draw moves a copy of it and leaves
    // the kept one as it is.
    QPainterPath path;
    double advance = 0;
    double ascent = 0;
    double descent = 0;
};

// The symbol font at one size, and the glyph each ligature shapes to. A glyph of another pixel
// size is read from a copy of this font at that size: the copy shares the font's face and the
// rendering settings fontconfig gave it, where a font asked for at each size would be matched
// by fontconfig again (most of a millisecond a size, and the bar asks for a dozen sizes as it
// starts). The outlines and metrics are those a font of that size gives.
class GlyphFont {
public:
    GlyphFont() : font_(fontFamily)
    {
        // This size serves for shaping only. The glyph index found with it holds for every size of
        // the font, and outline sets its own size on the raw font.
        font_.setPixelSize(24);
        // No other family stands in for a missing letter: a ligature is one glyph of this font.
        font_.setStyleStrategy(QFont::NoFontMerging);
    }

    // The glyph a ligature shapes to; nothing when the font has no ligature of that name (it
    // would shape as the name's letters).
    std::optional<quint32> glyphIndex(const QString& ligature)
    {
        // A failed search is kept too, as an empty optional, so a ligature the font lacks is
        // shaped only once.
        if (const auto found = indexes_.constFind(ligature); found != indexes_.cend())
            return *found;
        // The layout needs a line between beginLayout and endLayout before it has glyph runs to
        // hand out. The line gets no width, as only the glyph indexes are read from it.
        QTextLayout layout(ligature, font_);
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        std::optional<quint32> index;
        // A ligature the font knows collapses to a single glyph. Without it "home" would give four
        // glyphs, one for each letter, and taking the first of them would draw an "h" instead of a
        // house. The number of runs is checked first, so front is not called on an empty list.
        if (runs.size() == 1 && runs.front().glyphIndexes().size() == 1)
            index = runs.front().glyphIndexes().front();
        indexes_.insert(ligature, index);
        return index;
    }

    GlyphOutline outline(quint32 glyph, int pixelSize) const
    {
        // Taken from the font each time: a raw font kept would keep its engine (its shaping tables
        // among it) once the start-up has let Qt's font cache go.
        QRawFont sized = QRawFont::fromFont(font_);
        // Has to come before the path, the advance and the metrics are read, since all of them are
        // given at the raw font's current pixel size. It changes only this local raw font, so
        // font_ keeps its shaping size.
        sized.setPixelSize(pixelSize);
        GlyphOutline outline;
        outline.path = sized.pathForGlyph(glyph);
        // The list can come back empty when the raw font is not valid; an advance of 0 then
        // replaces reading a first element that is not there.
        const QList<QPointF> advances = sized.advancesForGlyphIndexes(QList<quint32> { glyph });
        outline.advance = advances.isEmpty() ? 0.0 : advances.front().x();
        outline.ascent = sized.ascent();
        outline.descent = sized.descent();
        return outline;
    }

private:
    QFont font_;
    // Keyed by the ligature alone, because the index does not depend on the pixel size. An empty
    // value means the ligature was tried and gave no single glyph.
    QHash<QString, std::optional<quint32>> indexes_;
};

// Nothing when the ligature is not one glyph of the font.
const GlyphOutline* glyphOutline(const QString& ligature, int pixelSize)
{
    // Made on the first call, not when the program starts: draw gets here only after fontAvailable
    // has returned true, so the family is already registered when this font is asked for by name.
    static GlyphFont font;
    static QHash<QString, GlyphOutline> outlines;
    // Joins name and size, as in "home@24". No ligature in the table contains "@", so names that
    // end in digits cannot run into the size.
    const QString key = ligature + QChar(u'@') + QString::number(pixelSize);
    if (const auto found = outlines.constFind(key); found != outlines.cend())
        return &*found;
    const std::optional<quint32> glyph = font.glyphIndex(ligature);
    // Nothing goes into the outlines for a failed ligature; GlyphFont remembers the failure, so
    // the next request ends here again without any shaping.
    if (!glyph)
        return nullptr;
    // The insertion returns an iterator to the new entry, so the address handed out is that of the
    // kept outline and not of a temporary one.
    return &*outlines.insert(key, font.outline(*glyph, pixelSize));
}

} // namespace

// The match is exact and respects case. A name outside the table gives nothing, which draw turns
// into the dashed box.
std::optional<QString> Glyphs::materialName(QStringView symbolName)
{
    const auto& names = table();
    auto it = names.constFind(symbolName.toString());
    if (it == names.cend())
        return std::nullopt;
    return *it;
}

// QHash gives its keys in no fixed order, so they are sorted to make the list the same on every
// call.
QStringList Glyphs::knownNames()
{
    QStringList names = table().keys();
    names.sort();
    return names;
}

// The first call does the loading and its result stays for the rest of the run, so a font
// installed later is not noticed until the program starts again.
bool Glyphs::fontAvailable()
{
    static const bool available = loadFont();
    return available;
}

// Answers from the font family and the name table alone and shapes nothing, so it is cheap once
// the font is loaded. It does not test whether the font has the ligature itself.
bool Glyphs::isAvailable(QStringView symbolName)
{
    return fontAvailable() && materialName(symbolName).has_value();
}

// The side of the square a symbol takes: 10 points give 12. Zero and negative sizes give 1, so the
// sizes worked out from it stay above zero.
double Glyphs::glyphSide(double pointSize)
{
    return std::max(1.0, pointSize * sideFactor);
}

// Only the centre of the rectangle counts: the glyph is neither scaled nor clipped to it, so a
// point size too large for the rectangle draws past its edges. The painter comes back in the state
// it was handed over.
void Glyphs::draw(QPainter& painter, const QRectF& rect, QStringView symbolName, double pointSize,
    GlyphWeight weight, const QColor& color)
{
    const double side = glyphSide(pointSize);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    // The font is asked for first, which loads it on the first drawing; without it no ligature is
    // looked up and the dashed box is drawn.
    const auto ligature = fontAvailable() ? materialName(symbolName) : std::nullopt;
    // The outline is taken at a whole size, so close point sizes share one: 13 points give a side
    // of 15.6 and an outline of 16. The size is in the painter's own units; on a scaled painter
    // the path is scaled as a shape and stays sharp.
    const GlyphOutline* outline
        = ligature ? glyphOutline(*ligature, std::max(1, static_cast<int>(std::lround(side)))) : nullptr;
    if (!outline) {
        drawFallback(painter, rect, side, color);
        // This early way out needs its own restore, or the save above would stay open on the
        // caller's painter.
        painter.restore();
        return;
    }
    // Half the advance to the left of the centre: a centre of 50 and an advance of 16 start the
    // glyph at 42.
    const double x = rect.center().x() - outline->advance / 2.0;
    // Centres the span from ascent to descent, with y growing downwards. With a centre of 50, an
    // ascent of 14 and a descent of 4 the baseline lies at 55, so the span runs from 41 to 59.
    const double baseline = rect.center().y() + (outline->ascent - outline->descent) / 2.0;
    const QPainterPath path = outline->path.translated(x, baseline);
    // The stroke follows the unrounded side. Without a stroke the pen must be switched off, as the
    // one the caller had set would otherwise outline the glyph.
    if (const double stroke = strokeFactor(weight); stroke > 0.0)
        painter.setPen(QPen(color, side * stroke, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    painter.drawPath(path);
    painter.restore();
}

// Gives a square, transparent image with the symbol in it, sized in device pixels but marked with
// its ratio, so it shows at the symbol's side in points.
QImage Glyphs::image(QStringView symbolName, double pointSize, GlyphWeight weight, const QColor& color,
    double devicePixelRatio)
{
    const double side = glyphSide(pointSize);
    // Rounded up so that the image is not smaller than the symbol: 10 points at a ratio of 2 give
    // 24 pixels, and 13 points at 1.5 give 23.4, so 24.
    const int pixels = std::max(1, static_cast<int>(std::ceil(side * devicePixelRatio)));
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before painting starts, so that the painter works in points and draw gets the same side
    // whatever the ratio is.
    image.setDevicePixelRatio(devicePixelRatio);
    // A new QImage of a given size holds undefined pixels; without this the area around the glyph
    // would show whatever was in memory.
    image.fill(Qt::transparent);
    {
        // The inner block ends the life of this painter object before the image is returned.
        KeptImagePainter kept(image);
        draw(kept.painter(), QRectF(0, 0, side, side), symbolName, pointSize, weight, color);
    }
    return image;
}

// The kept form of image, for views that ask for the same symbol repeatedly. It builds a QPixmap,
// so it belongs on the main thread with a QGuiApplication running. A symbol that cannot be drawn
// is kept as well, as an icon of the dashed box.
QIcon Glyphs::icon(QStringView symbolName, double pointSize, GlyphWeight weight, const QColor& color,
    double devicePixelRatio)
{
    // Bounded for colours that follow the user's choices; the views ask for a few dozen.
    static constexpr qsizetype maximumIcons = 512;
    static QHash<QString, QIcon> icons;
    // Everything that changes the pixels must be part of the key, or one request would get the
    // icon of another; a new drawing parameter belongs here too. Sizes and ratios are written with
    // six significant digits, so values that differ only beyond those share an icon. The colour
    // goes in with 16 bits for each channel, alpha included.
    const QString key = symbolName.toString() + u'|' + QString::number(pointSize) + u'|'
        + QString::number(static_cast<int>(weight)) + u'|'
        + QString::number(static_cast<quint64>(color.rgba64()), 16) + u'|'
        + QString::number(devicePixelRatio);
    if (const auto found = icons.constFind(key); found != icons.cend())
        return *found;
    // The whole table is emptied at once, not the oldest entry alone, and icons are drawn again as
    // they are asked for. Those already handed out stay valid, since a QIcon shares its data by
    // reference count.
    if (icons.size() >= maximumIcons)
        icons.clear();
    // The pixmap takes over the image's device pixel ratio, so the icon keeps its size in points
    // on a dense screen.
    const QIcon made(QPixmap::fromImage(image(symbolName, pointSize, weight, color, devicePixelRatio)));
    icons.insert(key, made);
    return made;
}

} // namespace deze::appearance
