#pragma once

#include "platform/DraggedFiles.h"

#include <QMimeData>
#include <QUrl>

namespace deze::sim {

// The files of the test's drags, read from the drag's data. By default the source answers at
// once; a test makes it answer when it says so, or never, and counts the asks.
class SimDraggedFiles final : public platform::DraggedFiles {
    Q_OBJECT
public:
    enum class Source { AnswersAtOnce, AnswersWhenTold, NeverAnswers };
    Source source = Source::AnswersAtOnce;
    // Drags from another program; a test's drags count as the program's own by default.
    bool otherProgram = false;
    // Drags asked about (one ask per drag however often the row asks).
    int asks = 0;

    void ask(const QMimeData& mime) override
    {
        if (asked_ == &mime)
            return;
        asked_ = &mime;
        arrived_.reset();
        ++asks;
        if (source == Source::AnswersAtOnce)
            arrived_ = localFiles(mime);
    }
    std::optional<QStringList> files(const QMimeData& mime) const override
    {
        return asked_ == &mime ? arrived_ : std::nullopt;
    }
    std::optional<QStringList> filesAtDrop(const QMimeData& mime, std::chrono::milliseconds) override
    {
        ask(mime);
        return arrived_;
    }
    bool fromOtherProgram(const QMimeData&) const override { return otherProgram; }

    // The source of the drag last asked about answers now.
    void answer()
    {
        if (!asked_ || source == Source::NeverAnswers)
            return;
        arrived_ = localFiles(*asked_);
        emit filesArrived();
    }

private:
    static QStringList localFiles(const QMimeData& mime)
    {
        QStringList files;
        for (const QUrl& url : mime.urls())
            if (url.isLocalFile())
                files << url.toLocalFile();
        return files;
    }

    const QMimeData* asked_ = nullptr;
    std::optional<QStringList> arrived_;
};

} // namespace deze::sim
