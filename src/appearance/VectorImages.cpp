/*
 * Turns SVG bytes, plain or gzipped, into a premultiplied ARGB image without letting Qt's SVG
 * renderer see the original document. renderSvg is the entry for drawing: it passes the bytes to
 * selfContainedSvg, which unpacks them if needed and copies the XML element by element, and only
 * that copy reaches QSvgRenderer. Failures travel back as ImageDecodeError values, which message
 * turns into text for the user. looksLikeSvg is a cheap test of the first bytes, so a yes from it
 * still has to survive the parse.
 */
#include "appearance/VectorImages.h"

#include "appearance/IconImages.h"
#include "appearance/KeptImagePainter.h"
#include "platform/OutsideFiles.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <zlib.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace deze::appearance {

namespace {

bool isGzip(const QByteArray& bytes)
{
    return bytes.startsWith("\x1f\x8b");
}

// Unpacks one gzip stream into a buffer that starts at four times the input (at least 4096 bytes)
// and doubles when full. Its size is capped at one byte past the limit: filling that extra byte is
// what tells output that is too large from output that fits exactly.
std::expected<QByteArray, ImageDecodeError> inflated(const QByteArray& bytes)
{
    const qint64 most = platform::mostOutsideFileBytes(platform::OutsideFileKind::vectorImage);
    z_stream stream {};
    // 16 + window bits: a gzip header, not a zlib one.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return std::unexpected(ImageDecodeError::damagedVector);
    QByteArray out;
    out.resize(qsizetype(std::min<qint64>(most + 1, std::max<qint64>(bytes.size() * 4, 4096))));
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = uInt(bytes.size());
    int result = Z_OK;
    while (result == Z_OK) {
        // zlib can only go on with free output space, so a full buffer is grown before the next
        // call. One that already holds most + 1 bytes ends the loop instead, which bounds the
        // memory used whatever the input claims.
        if (qint64(stream.total_out) == out.size()) {
            if (out.size() > most)
                break;
            out.resize(qsizetype(std::min<qint64>(most + 1, out.size() * 2)));
        }
        // Growing the buffer may move it, so the output pointer is worked out afresh from
        // total_out on each pass.
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + stream.total_out);
        stream.avail_out = uInt(out.size() - qsizetype(stream.total_out));
        result = inflate(&stream, Z_NO_FLUSH);
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            break;
    }
    const qint64 produced = qint64(stream.total_out);
    inflateEnd(&stream);
    // Size is checked before the stream's end: output stopped at the cap has not reached
    // Z_STREAM_END either and would otherwise be reported as damaged. Input cut short does end up
    // as damaged.
    if (produced > most)
        return std::unexpected(ImageDecodeError::tooLarge);
    if (result != Z_STREAM_END)
        return std::unexpected(ImageDecodeError::damagedVector);
    out.truncate(qsizetype(produced));
    return out;
}

// A bitmap embedded as base64 that no reader takes for SVG, of a size that is ever decoded.
// Qt's SVG reader decodes what follows the last "base64," and guesses its format from the bytes.
bool isEmbeddedBitmap(QStringView href)
{
    if (!href.startsWith(u"data:"))
        return false;
    const qsizetype at = href.lastIndexOf(u"base64,");
    if (at < 0)
        return false;
    // The 7 is the length of "base64,". Taking the last occurrence matches what the renderer will
    // decode, so the bytes examined here are the bytes drawn later.
    const QByteArray data = QByteArray::fromBase64(href.mid(at + 7).toLatin1());
    // A RIFF file carries its length in bytes 4 to 7, so the WEBP mark is looked for at byte 8.
    const bool bitmapMagic = data.startsWith("\x89PNG\r\n\x1a\n") || data.startsWith("\xff\xd8\xff")
        || data.startsWith("GIF87a") || data.startsWith("GIF89a")
        || (data.startsWith("RIFF") && data.mid(8, 4) == "WEBP");
    if (!bitmapMagic)
        return false;
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return false;
    QImageReader reader(&buffer, imageFormatOf(data));
    // The size is asked of the reader without decoding the pixels. The product is taken in 64 bits
    // because two large sides could overflow an int.
    const QSize size = reader.size();
    return size.isValid() && size.width() <= largestIconImageSide && size.height() <= largestIconImageSide
        && qint64(size.width()) * size.height() <= mostIconImagePixels;
}

} // namespace

QString message(ImageDecodeError error)
{
    switch (error) {
    case ImageDecodeError::notAnImage:
        return u"The file is not an image."_s;
    case ImageDecodeError::tooManyPixels:
        return u"The image is too large."_s;
    case ImageDecodeError::tooLarge:
        return u"The image unpacks to more than is read."_s;
    case ImageDecodeError::damagedVector:
        return u"The vector image is damaged."_s;
    case ImageDecodeError::overMemoryBudget:
        return u"The images read already fill the memory kept for them."_s;
    }
    // Reached only for a value outside the enumeration. The switch has no default, so a compiler
    // can warn when a new error lacks its text.
    return {};
}

// Gzip data is accepted unseen; otherwise a UTF-8 byte order mark and white space are passed over
// and the next byte must be '<'. Other XML passes too, and selfContainedSvg then refuses it by its
// root element. Empty input gives false.
bool looksLikeSvg(const QByteArray& bytes)
{
    if (isGzip(bytes))
        return true;
    qsizetype i = bytes.startsWith("\xef\xbb\xbf") ? 3 : 0;
    while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t' || bytes[i] == '\r' || bytes[i] == '\n'))
        ++i;
    return i < bytes.size() && bytes[i] == '<';
}

std::expected<QByteArray, ImageDecodeError> selfContainedSvg(const QByteArray& bytes)
{
    QByteArray text = bytes;
    if (isGzip(bytes)) {
        auto unpacked = inflated(bytes);
        if (!unpacked)
            return std::unexpected(unpacked.error());
        text = std::move(*unpacked);
    }
    QXmlStreamReader reader(text);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    writer.writeStartDocument();
    // While this is above zero nothing is written. An <image> with a <title> inside counts 1, 2,
    // 1, 0, and the end tag that brings it back to 0 is swallowed too, so the writer's start and
    // end tags stay paired.
    int skipped = 0; // depth inside an element that is left out
    bool root = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            if (skipped > 0) {
                ++skipped;
                break;
            }
            if (!root) {
                if (reader.name() != "svg"_L1)
                    return std::unexpected(ImageDecodeError::notAnImage);
                root = true;
            }
            const QXmlStreamAttributes attributes = reader.attributes();
            const bool image = reader.name() == "image"_L1;
            if (image) {
                // Kept only when it names a bitmap, and every name it has is one.
                bool embedded = false;
                bool others = false;
                // name() is the local name, so href and xlink:href both count here. An <image>
                // carrying both is kept only if both hold bitmaps, since either might be the one
                // drawn; one with no href is dropped.
                for (const auto& attribute : attributes)
                    if (attribute.name() == "href"_L1)
                        (isEmbeddedBitmap(attribute.value()) ? embedded : others) = true;
                if (!embedded || others) {
                    skipped = 1;
                    break;
                }
            }
            writer.writeStartElement(reader.qualifiedName().toString());
            // Declarations are not among the reader's attributes, so they are copied by hand;
            // without them a prefix such as xlink: would be unbound in the copy.
            for (const auto& declaration : reader.namespaceDeclarations())
                writer.writeAttribute(declaration.prefix().isEmpty()
                        ? u"xmlns"_s
                        : u"xmlns:"_s + declaration.prefix().toString(),
                    declaration.namespaceUri().toString());
            for (const auto& attribute : attributes) {
                // Only references inside the document; an image's href was checked above.
                if (attribute.name() == "href"_L1 && !image && !attribute.value().startsWith(u'#'))
                    continue;
                writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (skipped > 0)
                --skipped;
            else
                writer.writeEndElement();
            break;
        case QXmlStreamReader::Characters:
            if (skipped > 0)
                break;
            if (reader.isCDATA())
                writer.writeCDATA(reader.text().toString());
            else
                writer.writeCharacters(reader.text().toString());
            break;
        default: // the document type, processing instructions, comments, unknown entities
            break;
        }
    }
    // The loop also ends on a parse error, and what was written by then is discarded. An error
    // before any root element means the bytes were not an image; after an svg root it means a
    // damaged one.
    if (reader.hasError() || !root)
        return std::unexpected(root ? ImageDecodeError::damagedVector : ImageDecodeError::notAnImage);
    writer.writeEndDocument();
    return out;
}

std::expected<QImage, ImageDecodeError> renderSvg(const QByteArray& bytes, int largestSide)
{
    const auto clean = selfContainedSvg(bytes);
    if (!clean)
        return std::unexpected(clean.error());
    QSvgRenderer renderer(*clean);
    if (!renderer.isValid())
        return std::unexpected(ImageDecodeError::damagedVector);
    // Proportions come from the document's own size, then from its view box, and at last from a
    // square, so the scaling below does not start from an empty size.
    QSizeF natural = renderer.defaultSize();
    if (natural.isEmpty())
        natural = renderer.viewBoxF().size();
    if (natural.isEmpty())
        natural = QSizeF(1, 1);
    const int side = std::max(largestSide, 1);
    const QSizeF fitted = natural.scaled(side, side, Qt::KeepAspectRatio);
    // With a side of 64, a 200 × 50 drawing becomes 64 × 16. A 1000 × 1 drawing would round to a
    // height of 0, so each side is held to at least 1. The clamp needs side to be 1 or more, which
    // the max above ensures.
    const QSize pixels(
        std::clamp(qRound(fitted.width()), 1, side), std::clamp(qRound(fitted.height()), 1, side));
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return std::unexpected(ImageDecodeError::tooManyPixels);
    // A new QImage has uninitialised pixels, and the drawing need not cover them all.
    image.fill(Qt::transparent);
    {
        KeptImagePainter kept(image);
        renderer.render(&kept.painter(), QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    return image;
}

} // namespace deze::appearance
