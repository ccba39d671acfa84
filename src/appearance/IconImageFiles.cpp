/*
 * Keeps decoded icon images, and refusals to decode, in a table keyed by path and side. A request
 * first compares the file's present stamp with the kept one; only a miss reads and decodes, and
 * the result is then entered in the table. Decoding touches no member, which lets it run
 * elsewhere, while the lookup and the entry share the table, its byte count and a use counter.
 * Every removal must lower the byte count together with the table.
 */
#include "appearance/IconImageFiles.h"

#include <algorithm>
#include <vector>

namespace deze::appearance {

std::expected<QImage, IconImageError> IconImageFiles::read(
    const QString& path, int largestSide, platform::FileLinks links)
{
    if (auto found = kept(path, largestSide, links))
        return std::move(*found);
    return take(decode(path, largestSide, links));
}

namespace {
QString keyOf(const QString& path, int largestSide)
{
    // The number holds no newline, so the first newline ends it and two different pairs never
    // share a key. One file asked for at two sides makes two entries.
    return QString::number(largestSide) + u'\n' + path;
}
} // namespace

std::optional<std::expected<QImage, IconImageError>> IconImageFiles::kept(
    const QString& path, int largestSide, platform::FileLinks links)
{
    // A look that opens nothing tells whether what is kept still stands for the file.
    const auto stamp = platform::inspectOutsideFile(path, platform::OutsideFileKind::rasterImage, links);
    if (!stamp)
        return std::unexpected(stamp.error());
    if (const auto it = kept_.find(keyOf(path, largestSide)); it != kept_.end()) {
        if (it->stamp == *stamp) {
            // The counter goes up on each use, so a smaller `used` means longer unused.
            it->used = ++clock_;
            return it->image;
        }
        forget(it);
    }
    return std::nullopt;
}

IconImageFiles::Decoded IconImageFiles::decode(
    const QString& path, int largestSide, platform::FileLinks links)
{
    Decoded decoded { path, largestSide, std::nullopt, std::unexpected(ImageDecodeError::notAnImage) };
    const auto contents = platform::readOutsideFile(path, platform::OutsideFileKind::rasterImage, links);
    if (!contents) {
        decoded.image = std::unexpected(contents.error());
        return decoded;
    }
    decoded.stamp = contents->stamp;
    decoded.image = decodeIconFile(contents->bytes, largestSide);
    return decoded;
}

std::expected<QImage, IconImageError> IconImageFiles::take(Decoded decoded)
{
    // A file that could not be read is not remembered, so the next request tries it again.
    if (!decoded.stamp)
        return std::move(decoded.image);
    ++decodes_;
    const QString key = keyOf(decoded.path, decoded.largestSide);
    // Two decodes of one file may both end up here; the earlier entry goes first, or its bytes
    // would stay counted after the insert replaced it.
    if (const auto it = kept_.find(key); it != kept_.end())
        forget(it);
    Kept entry { *decoded.stamp, std::move(decoded.image), ++clock_ };
    makeRoom(entry.bytes());
    // A refusal is kept too: a file many records name is not decoded again for each of them.
    if (keptBytes_ + entry.bytes() > mostKeptBytes)
        entry.image = std::unexpected(ImageDecodeError::overMemoryBudget);
    keptBytes_ += entry.bytes();
    return kept_.insert(key, std::move(entry))->image;
}

void IconImageFiles::clear()
{
    kept_.clear();
    keptBytes_ = 0;
}

void IconImageFiles::forget(QHash<QString, Kept>::iterator it)
{
    keptBytes_ -= it->bytes();
    kept_.erase(it);
}

void IconImageFiles::makeRoom(qint64 needed)
{
    if (keptBytes_ + needed <= mostKeptBytes && kept_.size() < mostKeptFiles)
        return;
    std::vector<std::pair<quint64, QString>> free;
    // `isDetached` means no other QImage shares the pixels. Dropping a shared one would free no
    // memory, so it stays; refusals hold no pixels but do take up a place.
    for (auto it = kept_.cbegin(); it != kept_.cend(); ++it)
        if (!it->image || it->image->isDetached())
            free.emplace_back(it->used, it.key());
    std::ranges::sort(free);
    for (const auto& [used, key] : free) {
        if (keptBytes_ + needed <= mostKeptBytes && kept_.size() < mostKeptFiles)
            return;
        // Looked up anew by key, as an erase can invalidate iterators gathered before it.
        forget(kept_.find(key));
    }
}

} // namespace deze::appearance
