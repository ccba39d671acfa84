#include "platform/x11/X11Title.h"

#include <QTextBoundaryFinder>

namespace deze::x11 {

namespace {
// At most `length` code units of `text` from `start`, never half a surrogate pair.
qsizetype codePointsWithin(const QString& text, qsizetype start, qsizetype length)
{
    qsizetype end = std::min(start + length, text.size());
    if (end > start && end < text.size() && text.at(end - 1).isHighSurrogate())
        --end;
    return end - start;
}
} // namespace

QString X11Title::bounded(const QString& title)
{
    // A title this short cannot pass either bound.
    if (title.size() <= maxClusterLength)
        return title;
    // The boundaries are found in a window the result can come from, so a huge title costs no
    // more than a long one; a cluster that runs into the window's end may go on beyond it.
    const qsizetype window = codePointsWithin(title, 0, 4 * maxLength);
    const bool windowCut = window < title.size();
    const QString text = title.left(window);
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    QString kept;
    bool cut = false;
    for (qsizetype start = 0; start < text.size();) {
        qsizetype end = clusters.toNextBoundary();
        if (end < 0)
            end = text.size();
        // Only a short one is in doubt: a longer one keeps its first code points wherever it ends.
        if (windowCut && end == text.size() && start > 0 && end - start <= maxClusterLength) {
            cut = true;
            break;
        }
        const qsizetype length
            = end - start > maxClusterLength ? codePointsWithin(text, start, maxClusterLength) : end - start;
        if (kept.size() + length > maxLength) {
            cut = true;
            break;
        }
        kept.append(QStringView(text).mid(start, length));
        start = end;
    }
    if (cut || windowCut) {
        while (!kept.isEmpty() && kept.back().isSpace())
            kept.chop(1);
        kept.append(QChar(cutMark));
    }
    return kept;
}

} // namespace deze::x11
