/*
 * Paints a blurred, tinted copy of an image's alpha behind the image, in place. The alpha is first
 * copied to a float buffer, so pixels already written do not feed the shadow of later ones. Tiles
 * with see-through pixels are then collected, the alpha is blurred once for the whole image or per
 * tile, and the result is mixed in under each pixel. Pixels are read and written as 32-bit
 * premultiplied QRgb values, so the image must be in such a format.
 */
#include "shell/views/DropShadow.h"

#include <QList>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <vector>

namespace deze::shell {

namespace {

// Three running-sum box passes each way over a w × h buffer, the outside counted as empty. The
// vertical passes run along the rows, a running sum per column, to stay in the cache.
void blur(std::vector<float>& values, int w, int h, int r, std::vector<float>& scratch)
{
    if (r <= 0)
        return;
    const float width = static_cast<float>(2 * r + 1);
    const auto idx = [w](int x, int y) {
        return static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x);
    };
    scratch.resize(values.size());
    std::vector<float> sums(static_cast<size_t>(w));
    for (int pass = 0; pass < 3; ++pass) {
        for (int y = 0; y < h; ++y) {
            const float* in = values.data() + idx(0, y);
            float* out = scratch.data() + idx(0, y);
            // Starts as the sum for x = 0, the pixels 0 to r; each step then adds the pixel
            // entering on the right and drops the one leaving on the left. With r = 1, the row 0 0
            // 3 0 0 becomes 0 1 1 1 0. Dividing by the full width at the edges too is what counts
            // the outside as empty.
            float sum = 0;
            for (int i = 0; i <= std::min(r, w - 1); ++i)
                sum += in[i];
            for (int x = 0; x < w; ++x) {
                out[x] = sum / width;
                if (x + r + 1 < w)
                    sum += in[x + r + 1];
                if (x - r >= 0)
                    sum -= in[x - r];
            }
        }
        std::fill(sums.begin(), sums.end(), 0.0f);
        for (int i = 0; i <= std::min(r, h - 1); ++i)
            for (int x = 0; x < w; ++x)
                sums[static_cast<size_t>(x)] += scratch[idx(x, i)];
        for (int y = 0; y < h; ++y) {
            float* out = values.data() + idx(0, y);
            // Null stands for a row outside the buffer, which adds or drops nothing.
            const float* add = y + r + 1 < h ? scratch.data() + idx(0, y + r + 1) : nullptr;
            const float* drop = y - r >= 0 ? scratch.data() + idx(0, y - r) : nullptr;
            for (int x = 0; x < w; ++x) {
                float& sum = sums[static_cast<size_t>(x)];
                out[x] = sum / width;
                if (add)
                    sum += add[x];
                if (drop)
                    sum -= drop[x];
            }
        }
    }
}

} // namespace

void addDropShadow(QImage& source, const QColor& color, double radius, QPointF offset)
{
    if (color.alpha() == 0 || source.isNull())
        return;
    const double scale = source.devicePixelRatio();
    const int w = source.width(), h = source.height();
    std::vector<float> alpha(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < w; ++x)
            alpha[static_cast<size_t>(y * w + x)] = static_cast<float>(qAlpha(row[x])) / 255.0f;
    }
    // Three box passes each way come close to a Gaussian of about half the radius; their reach is
    // three radii.
    const int r = std::max(0, static_cast<int>(std::lround(radius * scale / 2)));
    const int ox = static_cast<int>(std::lround(offset.x() * scale));
    const int oy = static_cast<int>(std::lround(offset.y() * scale));
    // With radius 8 at pixel ratio 2, r is 8 pixels and the reach 24.
    const int reach = 3 * r;
    const QRgb base = color.rgba();
    const float baseAlpha = static_cast<float>(qAlpha(base)) / 255.0f;
    const QRect bounds(0, 0, w, h);
    const auto at = [&](int x, int y) { return alpha[static_cast<size_t>(y * w + x)]; };

    // The shadow only shows where the source is not opaque, so it is worked out for the tiles
    // that are not, each from the window of the source that reaches it, or from the whole image
    // when that costs less.
    constexpr int tile = 32;
    QList<QRect> open;
    for (int ty = 0; ty < h; ty += tile)
        for (int tx = 0; tx < w; tx += tile) {
            const QRect out = QRect(tx, ty, tile, tile).intersected(bounds);
            bool seeThrough = false;
            // 255 / 255 is exactly 1, so a single pixel of lower alpha opens the tile.
            for (int y = out.top(); y <= out.bottom() && !seeThrough; ++y)
                for (int x = out.left(); x <= out.right() && !seeThrough; ++x)
                    seeThrough = at(x, y) < 1.0f;
            if (seeThrough)
                open.append(out);
        }
    // A tile's window is the tile plus the reach on both sides. At reach 24 that is 80 by 80, or
    // 6400 pixels, so a 256 by 256 image (65536) is blurred whole from 11 open tiles on.
    const qint64 side = tile + 2 * reach;
    const bool whole = open.size() * side * side > qint64(w) * h;
    std::vector<float> window, scratch;
    QRect in;
    // Loads `in` and `window` for the mixing loop below and answers false when no coverage lies
    // there, so no shadow either. The blur takes everything beyond the window as empty, which
    // makes the window's margin wrong but not the tile itself, as long as the margin is the full
    // reach.
    const auto prepare = [&](const QRect& from) {
        in = from.intersected(bounds);
        if (in.isEmpty())
            return false;
        const int iw = in.width(), ih = in.height();
        window.assign(static_cast<size_t>(iw) * static_cast<size_t>(ih), 0.0f);
        bool any = false;
        for (int y = 0; y < ih; ++y)
            for (int x = 0; x < iw; ++x) {
                const float a = at(in.left() + x, in.top() + y);
                window[static_cast<size_t>(y * iw + x)] = a;
                any = any || a > 0;
            }
        if (any)
            blur(window, iw, ih, r, scratch);
        return any;
    };
    if (whole && !prepare(bounds))
        return;
    for (const QRect& out : open) {
        // The shadow at a pixel comes from the source `offset` back. With oy = 10 and reach 24,
        // the tile rows 64 to 95 read from rows 54 to 85, widened to 30 to 109.
        if (!whole && !prepare(out.translated(-ox, -oy).adjusted(-reach, -reach, reach, reach)))
            continue;
        const int iw = in.width(), ih = in.height();
        // Drawn behind the source: what the source leaves uncovered.
        for (int y = out.top(); y <= out.bottom(); ++y) {
            const int sy = y - oy - in.top();
            if (sy < 0 || sy >= ih)
                continue;
            auto* row = reinterpret_cast<QRgb*>(source.scanLine(y));
            for (int x = out.left(); x <= out.right(); ++x) {
                const int sx = x - ox - in.left();
                if (sx < 0 || sx >= iw)
                    continue;
                const QRgb d = row[x];
                const float a = window[static_cast<size_t>(sy * iw + sx)] * baseAlpha;
                if (a <= 0 || qAlpha(d) == 255)
                    continue;
                // The shadow fills only the share the pixel leaves open. For a pixel of alpha 51
                // (0.2) and a shadow of 0.5, keep is 0.8 × 0.5 = 0.4, which adds 102 and gives
                // alpha 153.
                const float keep = (1.0f - static_cast<float>(qAlpha(d)) / 255.0f) * a;
                const auto mix = [keep](int over, int under) {
                    return std::min(255, over + static_cast<int>(static_cast<float>(under) * keep + 0.5f));
                };
                row[x] = qRgba(mix(qRed(d), qRed(base)), mix(qGreen(d), qGreen(base)),
                    mix(qBlue(d), qBlue(base)), mix(qAlpha(d), 255));
            }
        }
    }
}

} // namespace deze::shell
