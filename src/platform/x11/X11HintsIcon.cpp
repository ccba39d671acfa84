/*
 * Builds a QImage from the pixmaps that a window's WM_HINTS name. read takes the pixmap ids from
 * pixmaps, fetches the icon and then the mask through readPixmap, and converts pixel by pixel.
 * Colour icons need the channel masks of a visual of the same depth, found by trueColourVisual and
 * applied by channel. A problem with the icon ends in a null image, one with the mask only in an
 * icon that is not cut out.
 */
#include "platform/x11/X11HintsIcon.h"

#include <xcb/xcb_image.h>

#include <bit>
#include <cstdlib>
#include <memory>

namespace deze::x11 {

namespace {
template<class T> using Reply = std::unique_ptr<T, decltype(&std::free)>;
using Image = std::unique_ptr<xcb_image_t, decltype(&xcb_image_destroy)>;

// WM_HINTS: flags, input, initial state, icon pixmap, icon window, icon x, icon y, icon mask,
// window group.
constexpr std::uint32_t iconPixmapHint = 1u << 2, iconMaskHint = 1u << 5;
// Positions in the list above, counted from 0 for the flags.
constexpr std::size_t pixmapField = 3, maskField = 7;
// Larger than any icon; a client that names a screen-sized pixmap gets no icon from it.
constexpr int largestSide = 512;

// A null image means the pixmap could not be read or was refused; callers test that before they
// use the depth.
struct Pixmap {
    Image image { nullptr, &xcb_image_destroy };
    std::uint8_t depth = 0;
};

Pixmap readPixmap(xcb_connection_t* c, xcb_pixmap_t pixmap)
{
    Pixmap result;
    xcb_generic_error_t* error = nullptr;
    Reply<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(c, xcb_get_geometry(c, pixmap), &error), &std::free);
    std::free(error);
    // The size is checked before the pixels are requested, so an oversized pixmap costs one small
    // reply and no transfer.
    if (!geometry || geometry->width == 0 || geometry->height == 0 || geometry->width > largestSide
        || geometry->height > largestSide)
        return result;
    result.depth = geometry->depth;
    // A bitmap comes plane by plane; deeper pixmaps pixel by pixel.
    const auto format = geometry->depth == 1 ? XCB_IMAGE_FORMAT_XY_PIXMAP : XCB_IMAGE_FORMAT_Z_PIXMAP;
    // The owner may free the pixmap after its geometry was read; the image is then null, as for
    // the refusals above.
    result.image.reset(xcb_image_get(c, pixmap, 0, 0, geometry->width, geometry->height, ~0u, format));
    return result;
}

// The channel masks of a true-colour visual of that depth; none when the screen has none.
const xcb_visualtype_t* trueColourVisual(xcb_connection_t* c, std::uint8_t depth)
{
    for (auto screens = xcb_setup_roots_iterator(xcb_get_setup(c)); screens.rem; xcb_screen_next(&screens))
        for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
             xcb_depth_next(&depths)) {
            if (depths.data->depth != depth)
                continue;
            for (auto v = xcb_depth_visuals_iterator(depths.data); v.rem; xcb_visualtype_next(&v))
                if (v.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR)
                    return v.data;
        }
    return nullptr;
}

// Shifts the channel down to bit 0 and stretches it to 0..255. With the mask 0x07e0 a channel
// value of 32 out of 63 becomes 32 * 255 / 63 = 129, and 63 becomes 255.
int channel(std::uint32_t pixel, std::uint32_t mask)
{
    if (mask == 0)
        return 0;
    const std::uint32_t value = (pixel & mask) >> std::countr_zero(mask);
    const std::uint32_t top = mask >> std::countr_zero(mask);
    return static_cast<int>(value * 255 / top);
}
} // namespace

X11HintsIcon::Pixmaps X11HintsIcon::pixmaps(const Property& hints)
{
    const auto fields = hints.cardinals();
    Pixmaps p;
    // Eight values are enough: the window group, last in the list, may be absent.
    if (fields.size() <= maskField)
        return p;
    if (fields[0] & iconPixmapHint)
        p.icon = fields[pixmapField];
    // A mask without an icon is left out, so a change of such a mask does not make two results
    // differ.
    if (p.icon != XCB_NONE && (fields[0] & iconMaskHint))
        p.mask = fields[maskField];
    return p;
}

QImage X11HintsIcon::read(const X11Connection& connection, const Property& hints)
{
    const Pixmaps names = pixmaps(hints);
    if (!connection.isValid() || names.icon == XCB_NONE)
        return {};
    xcb_connection_t* c = connection.xcb();
    const Pixmap icon = readPixmap(c, names.icon);
    if (!icon.image)
        return {};
    const xcb_visualtype_t* visual = icon.depth == 1 ? nullptr : trueColourVisual(c, icon.depth);
    if (icon.depth != 1 && !visual)
        return {};
    Pixmap mask;
    // The mask is read at each coordinate of the icon, so it must be at least as large; a larger
    // one is used from its top left corner.
    if (names.mask != XCB_NONE) {
        mask = readPixmap(c, names.mask);
        // A mask that is no bitmap of the icon's size cuts nothing out.
        if (mask.image
            && (mask.depth != 1 || mask.image->width < icon.image->width
                || mask.image->height < icon.image->height))
            mask.image.reset();
    }
    const int width = icon.image->width, height = icon.image->height;
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const std::uint32_t pixel = xcb_image_get_pixel(icon.image.get(), x, y);
            const bool shown = !mask.image || xcb_image_get_pixel(mask.image.get(), x, y) != 0;
            if (!shown)
                line[x] = qRgba(0, 0, 0, 0);
            else if (!visual)
                line[x] = pixel ? qRgb(0, 0, 0) : qRgb(255, 255, 255);
            else
                line[x] = qRgb(channel(pixel, visual->red_mask), channel(pixel, visual->green_mask),
                    channel(pixel, visual->blue_mask));
        }
    }
    return image;
}

} // namespace deze::x11
