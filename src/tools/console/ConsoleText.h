#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace deze::tools {

// Turns a run's output bytes into text chunk by chunk: UTF-8, every invalid sequence replaced by
// U+FFFD, a sequence split across two chunks kept whole.
class Utf8Chunks {
public:
    QString decode(const QByteArray& bytes);
    // What is left at the end of the run (an unfinished sequence becomes U+FFFD).
    QString finish();

private:
    QByteArray carry_;
};

// The shown output with a bound, counted in user-perceived characters (extended grapheme
// clusters). The count is kept as it grows, so an append costs only its own length.
class BoundedText {
public:
    static constexpr qsizetype limit = 400'000;
    static constexpr qsizetype kept = 300'000;

    const QString& text() const { return text_; }
    qsizetype characters() const { return characters_; }
    // False when the text was cut to its tail to keep within the bound.
    bool append(QStringView more);
    void clear();

    static qsizetype countCharacters(QStringView text);

private:
    QString text_;
    qsizetype characters_ = 0;
};

} // namespace deze::tools
