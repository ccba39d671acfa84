/*
 * Turns a small set of inline Markdown into HTML in one left-to-right scan. The scanner remembers
 * where the pending plain run starts; when an opener finds a fitting closer, it flushes that run
 * escaped, writes the tag pair and calls itself on the text between, so emphasis and links can
 * nest. An opener without a closer is passed over and leaves with the plain text around it. Typed
 * text and addresses reach the output only through the escaping helper, so tags typed in the
 * source show as text.
 */
#include "settings/help/InlineMarkdown.h"

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

namespace {

void appendEscaped(QString& out, QStringView text)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += u"&amp;"_s;
            break;
        case '<':
            out += u"&lt;"_s;
            break;
        case '>':
            out += u"&gt;"_s;
            break;
        case '"':
            out += u"&quot;"_s;
            break;
        case '\n':
            out += u"<br>"_s;
            break;
        default:
            out += c;
        }
    }
}

bool isWordChar(QStringView text, qsizetype at)
{
    return at >= 0 && at < text.size() && text[at].isLetterOrNumber();
}

// Emphasis hugs its text: "a * b * c" stays as typed.
bool hugs(QStringView text, qsizetype open, qsizetype close)
{
    // `open` is the first character inside the markers and `close` the index of the closing
    // marker, so `close` must be greater than `open`; the callers test that first.
    return !text[open].isSpace() && !text[close - 1].isSpace();
}

// Where the closing `marker` of an opener ending at `from` stands; -1 when none does. An
// underscore opens and closes only at a word's edge, so snake_case names stay as typed.
qsizetype closingMarker(QStringView text, qsizetype from, QStringView marker)
{
    for (qsizetype at = text.indexOf(marker, from); at >= 0; at = text.indexOf(marker, at + 1)) {
        if (at == from)
            continue; // nothing between the markers
        // A single star must not close on half of a double one: in "*a **b** c*" the stars at 3,
        // 4, 6 and 7 are skipped and 10 is returned.
        if (marker == u"*" && (text.mid(at, 2) == u"**" || (at > 0 && text[at - 1] == u'*')))
            continue;
        // "_my_var_" closes at 7, not at 3, where a letter follows.
        if (marker == u"_" && isWordChar(text, at + 1))
            continue;
        return at;
    }
    return -1;
}

void render(QString& out, QStringView text)
{
    // In "a **b** c" the opener at 2 finds its closer at 5: "a " is flushed, "b" is rendered, and
    // both indices go on from 7.
    qsizetype plainStart = 0;
    qsizetype i = 0;
    const auto flushPlain
        = [&](qsizetype end) { appendEscaped(out, text.mid(plainStart, end - plainStart)); };
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'`') {
            const qsizetype close = text.indexOf(u'`', i + 1);
            if (close > i + 1) {
                flushPlain(i);
                out += u"<code>"_s;
                // Escaped but not rendered, so markers inside code stay as typed.
                appendEscaped(out, text.mid(i + 1, close - i - 1));
                out += u"</code>"_s;
                i = plainStart = close + 1;
                continue;
            }
        } else if (c == u'*' && text.mid(i, 2) == u"**") {
            const qsizetype close = text.indexOf(u"**", i + 2);
            if (close > i + 2 && hugs(text, i + 2, close)) {
                flushPlain(i);
                out += u"<b>"_s;
                render(out, text.mid(i + 2, close - i - 2));
                out += u"</b>"_s;
                i = plainStart = close + 2;
                continue;
            }
        } else if ((c == u'*' || c == u'_') && !(c == u'_' && isWordChar(text, i - 1))) {
            const QStringView marker = c == u'*' ? u"*" : u"_";
            const qsizetype close = closingMarker(text, i + 1, marker);
            if (close > i + 1 && hugs(text, i + 1, close)) {
                flushPlain(i);
                out += u"<i>"_s;
                render(out, text.mid(i + 1, close - i - 1));
                out += u"</i>"_s;
                i = plainStart = close + 1;
                continue;
            }
        } else if (c == u'[') {
            const qsizetype textEnd = text.indexOf(u"](", i + 1);
            const qsizetype newline = text.indexOf(u'\n', i + 1);
            const qsizetype urlEnd = textEnd > i ? text.indexOf(u')', textEnd + 2) : -1;
            // Text and address must not be empty, and a line break before the closing parenthesis
            // leaves the bracket as plain text.
            if (textEnd > i + 1 && urlEnd > textEnd + 2 && (newline < 0 || newline > urlEnd)) {
                const QStringView address = text.mid(textEnd + 2, urlEnd - textEnd - 2);
                if (!address.contains(u' ')) {
                    flushPlain(i);
                    out += u"<a href=\""_s;
                    appendEscaped(out, address);
                    out += u"\">"_s;
                    render(out, text.mid(i + 1, textEnd - i - 1));
                    out += u"</a>"_s;
                    i = plainStart = urlEnd + 1;
                    continue;
                }
            }
        }
        ++i;
    }
    flushPlain(text.size());
}

} // namespace

QString inlineMarkdownToHtml(QStringView markdown)
{
    QString out = u"<span style=\"white-space: pre-wrap\">"_s;
    render(out, markdown);
    out += u"</span>"_s;
    return out;
}

} // namespace deze::settings
