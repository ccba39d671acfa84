/*
 * Recognises HEIF data and decodes its primary picture into an RGBA QImage through libheif, whose
 * functions are reached through the table that heif() returns. Without that table looksLikeHeif
 * answers false and decodeHeifImage answers notAnImage. Decoding goes from context to image handle
 * to decoded image, and each of these is held by a unique_ptr whose deleter calls back into
 * libheif. The returned image owns its pixels, so it stays valid once those are released.
 */
#include "appearance/HeifImages.h"

#include "platform/SharedLibrary.h"
#include "platform/SystemLibraries.h"

#include <libheif/heif.h>

#include <memory>

namespace deze::appearance {

namespace {
// clang-format off
#define DEZE_HEIF_CALLS(X)                        \
    X(heif_check_filetype)                        \
    X(heif_context_alloc)                         \
    X(heif_context_free)                          \
    X(heif_context_get_primary_image_handle)      \
    X(heif_context_read_from_memory_without_copy) \
    X(heif_decode_image)                          \
    X(heif_image_get_plane_readonly)              \
    X(heif_image_handle_get_height)               \
    X(heif_image_handle_get_width)                \
    X(heif_image_handle_release)                  \
    X(heif_image_release)
// clang-format on
DEZE_LIBRARY_CALLS(Heif, DEZE_HEIF_CALLS);
// libheif brings four video decoders with it: loaded with the first HEIF picture.
DEZE_LIBRARY_LOADER(Heif, heif, platform::systemLibrary::heif, DEZE_HEIF_CALLS)

struct ContextFree {
    // The deleters use heif() without a null test: unique_ptr skips null pointers, and a non-null
    // one exists only after decodeHeifImage has found the table.
    void operator()(heif_context* c) const { heif()->heif_context_free(c); }
};
struct HandleFree {
    void operator()(heif_image_handle* h) const { heif()->heif_image_handle_release(h); }
};
struct ImageFree {
    void operator()(heif_image* i) const { heif()->heif_image_release(i); }
};
} // namespace

bool looksLikeHeif(const QByteArray& bytes)
{
    // An ISO media file whose first box is "ftyp" with a HEIF brand.
    if (bytes.size() < 12 || bytes.mid(4, 4) != "ftyp")
        return false;
    // The signature test above comes first, so bytes without "ftyp" at offset 4 never reach
    // libheif from here.
    const Heif* lib = heif();
    return lib
        && lib->heif_check_filetype(reinterpret_cast<const uint8_t*>(bytes.constData()),
               int(std::min<qsizetype>(bytes.size(), 64)))
        == heif_filetype_yes_supported;
}

std::expected<QImage, ImageDecodeError> decodeHeifImage(
    const QByteArray& bytes, int largestSide, qint64 mostPixels)
{
    const Heif* lib = heif();
    if (!lib)
        return std::unexpected(ImageDecodeError::notAnImage);
    // Declared before the handle and the decoded image, so the context is destroyed after both.
    std::unique_ptr<heif_context, ContextFree> context(lib->heif_context_alloc());
    if (!context)
        return std::unexpected(ImageDecodeError::overMemoryBudget);
    // The bytes outlive the context: no copy is needed.
    if (lib->heif_context_read_from_memory_without_copy(
               context.get(), bytes.constData(), size_t(bytes.size()), nullptr)
            .code
        != heif_error_Ok)
        return std::unexpected(ImageDecodeError::notAnImage);
    heif_image_handle* rawHandle = nullptr;
    if (lib->heif_context_get_primary_image_handle(context.get(), &rawHandle).code != heif_error_Ok)
        return std::unexpected(ImageDecodeError::notAnImage);
    std::unique_ptr<heif_image_handle, HandleFree> handle(rawHandle);
    const int width = lib->heif_image_handle_get_width(handle.get());
    const int height = lib->heif_image_handle_get_height(handle.get());
    if (width < 1 || height < 1)
        return std::unexpected(ImageDecodeError::notAnImage);
    // The product is widened to 64 bits before it is compared: 50000 by 50000 is 2.5 billion, more
    // than an int holds.
    if (width > largestSide || height > largestSide || qint64(width) * height > mostPixels)
        return std::unexpected(ImageDecodeError::tooManyPixels);
    heif_image* rawImage = nullptr;
    if (lib->heif_decode_image(
               handle.get(), &rawImage, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, nullptr)
            .code
        != heif_error_Ok)
        return std::unexpected(ImageDecodeError::notAnImage);
    std::unique_ptr<heif_image, ImageFree> decoded(rawImage);
    int stride = 0;
    const uint8_t* pixels
        = lib->heif_image_get_plane_readonly(decoded.get(), heif_channel_interleaved, &stride);
    // Rows may be padded, so a stride above width * 4 is accepted and passed on to QImage; with a
    // smaller one the copy would read beyond a row's pixels.
    if (!pixels || stride < width * 4)
        return std::unexpected(ImageDecodeError::notAnImage);
    // The decoded picture is libheif's: the copy is ours.
    QImage image = QImage(pixels, width, height, stride, QImage::Format_RGBA8888).copy();
    if (image.isNull())
        return std::unexpected(ImageDecodeError::overMemoryBudget);
    return image;
}

} // namespace deze::appearance
