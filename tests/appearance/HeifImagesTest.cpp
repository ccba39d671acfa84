/*
 * Builds small HEVC pictures in memory with libheif's own encoder and checks how the icon decoders
 * take them: whole, scaled down, over a size limit and cut short. Both tests get their bytes from
 * heicPicture, which hands back an empty array when no HEVC encoder can be had, so each asserts on
 * that before going on. The encoded bytes reach the test through the collect callback, and no file
 * is touched.
 */
#include "appearance/HeifImages.h"
#include "appearance/IconImages.h"

#include <libheif/heif.h>

#include <gtest/gtest.h>

// libx265, which only the test's own encoding uses, keeps an allocation of its own past exit.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer finds this hook by its unmangled name, hence the extern "C"; a leak whose
    // stack holds a matching function is then not reported.
    return "leak:x265_malloc\n";
}

namespace deze::appearance {
namespace {

heif_error collect(heif_context*, const void* data, size_t size, void* userdata)
{
    // The userdata is the QByteArray given to heif_context_write; appending keeps the result right
    // however many pieces the writer delivers.
    static_cast<QByteArray*>(userdata)->append(static_cast<const char*>(data), qsizetype(size));
    return heif_error { heif_error_Ok, heif_suberror_Unspecified, "" };
}

// A picture as a phone writes one: HEVC in a HEIF file, red on the left, blue on the right.
QByteArray heicPicture(int width, int height)
{
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        heif_context_free(context);
        return {};
    }
    heif_encoder_set_lossy_quality(encoder, 90);
    heif_image* image = nullptr;
    heif_image_create(width, height, heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, width, height, 8);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Rows are addressed by the stride libheif reports, which may exceed width * 3; packed
            // addressing would then skew the picture.
            uint8_t* p = pixels + y * stride + x * 3;
            const bool left = x < width / 2;
            p[0] = left ? 255 : 0;
            p[1] = 0;
            p[2] = left ? 0 : 255;
        }
    heif_context_encode_image(context, image, encoder, nullptr, nullptr);
    // The encoded picture now belongs to the context, so encoder and image can go, but the context
    // itself has to last until the write is done.
    heif_encoder_release(encoder);
    heif_image_release(image);
    QByteArray bytes;
    heif_writer writer { 1, collect };
    heif_context_write(context, &writer, &bytes);
    heif_context_free(context);
    return bytes;
}

TEST(HeifImages, APhonesPictureIsReadAndScaledLikeAnyOther)
{
    const QByteArray heic = heicPicture(128, 64);
    ASSERT_FALSE(heic.isEmpty()) << "libheif's HEVC encoder is installed by scripts/bootstrap";
    ASSERT_TRUE(looksLikeHeif(heic));

    const auto whole = decodeIconImage(heic, 512);
    ASSERT_TRUE(whole) << message(whole.error()).toStdString();
    EXPECT_EQ(whole->size(), QSize(128, 64));
    // Both samples lie 48 columns or so from the colour border at x = 64, and the bounds are
    // loose, because lossy coding shifts values and smears the edge.
    const QColor left = whole->pixelColor(16, 32);
    const QColor right = whole->pixelColor(112, 32);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(left.blue(), 60);
    EXPECT_GT(right.blue(), 200);
    EXPECT_LT(right.red(), 60);

    // The longer side is brought to 32 and the ratio kept: 128x64 divided by 4 is 32x16.
    const auto small = decodeIconImage(heic, 32);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->size(), QSize(32, 16));

    // The picture is 128 wide and has 8192 pixels. The first call is refused over the 100, since
    // 8192 is far below 1 << 24; the second over the 4000, since 128 is well within 4096.
    EXPECT_EQ(decodeHeifImage(heic, 100, 1 << 24).error(), ImageDecodeError::tooManyPixels)
        << "the header's size is checked before decoding";
    EXPECT_EQ(decodeHeifImage(heic, 4096, 4000).error(), ImageDecodeError::tooManyPixels);
}

TEST(HeifImages, DamagedFilesAreNoImages)
{
    const QByteArray heic = heicPicture(64, 64);
    ASSERT_FALSE(heic.isEmpty());
    // The cuts run from barely a file header to a file lacking its last 8 bytes, so a nearly
    // complete picture must fail as well instead of coming out partly filled.
    for (const qsizetype kept : { qsizetype(12), qsizetype(40), heic.size() / 2, heic.size() - 8 }) {
        const auto image = decodeIconImage(heic.left(kept), 256);
        EXPECT_FALSE(image) << kept << " of " << heic.size() << " bytes";
    }
    // The length is passed because the leading zero bytes would end a C string at once, and the
    // literal is split because the f of ftyp would otherwise be read as a further hex digit of
    // \x18.
    EXPECT_FALSE(looksLikeHeif(QByteArray("\0\0\0\x18"
                                          "ftypmp42",
        12)));
}

} // namespace
} // namespace deze::appearance
