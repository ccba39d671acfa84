#include "tools/console/ConsoleText.h"

#include <QStringDecoder>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <utility>

namespace deze::tools {

namespace {

// How many bytes at the end start a UTF-8 sequence that the next chunk completes.
qsizetype unfinishedTail(const QByteArray& bytes)
{
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = static_cast<unsigned char>(bytes[size - back]);
        if ((byte & 0xC0) == 0x80)
            continue; // a continuation byte: look further back for its lead
        const qsizetype length = byte >= 0xF0 && byte <= 0xF7 ? 4
            : byte >= 0xE0                                    ? 3
            : byte >= 0xC2 && byte <= 0xDF                    ? 2
                                                              : 1;
        return length > back ? back : 0;
    }
    return 0;
}

QString decodeWhole(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    return decoder.decode(bytes);
}

} // namespace

QString Utf8Chunks::decode(const QByteArray& bytes)
{
    QByteArray all = carry_ + bytes;
    const qsizetype tail = unfinishedTail(all);
    carry_ = all.right(tail);
    all.chop(tail);
    return decodeWhole(all);
}

QString Utf8Chunks::finish()
{
    if (carry_.isEmpty())
        return {};
    return decodeWhole(std::exchange(carry_, {}));
}

qsizetype BoundedText::countCharacters(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text.data(), text.size());
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

bool BoundedText::append(QStringView more)
{
    if (more.isEmpty())
        return true;
    if (text_.isEmpty()) {
        characters_ = countCharacters(more);
    } else {
        // The new text may continue the last character (a combining mark, a joined emoji): count
        // that character again with it, from a short window at the end.
        const QStringView window = QStringView(text_).right(64);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window.data(), window.size());
        finder.toEnd();
        const qsizetype lastStart = std::max<qsizetype>(finder.toPreviousBoundary(), 0);
        const QString joined = window.mid(lastStart) + more;
        characters_ += countCharacters(joined) - 1;
    }
    text_ += more;
    if (characters_ <= limit)
        return true;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text_);
    finder.toEnd();
    qsizetype start = text_.size();
    for (qsizetype n = 0; n < kept; ++n)
        start = finder.toPreviousBoundary();
    text_ = text_.mid(start);
    characters_ = kept;
    return false;
}

void BoundedText::clear()
{
    text_.clear();
    characters_ = 0;
}

} // namespace deze::tools
