/*
 * Brings colours, lists, maps and location names into the form the settings keep. Colour
 * normalisers build on two shared text functions, while the bounded overloads limit the size of
 * collections.
 */
#include "model/SettingNormalisers.h"

#include <QCollator>

#include <cctype>

namespace deze {

using namespace Qt::Literals::StringLiterals;

namespace {

bool isHexDigits(QStringView text)
{
    return std::all_of(
        text.begin(), text.end(), [](QChar c) { return std::isxdigit(c.unicode()) && c.unicode() < 128; });
}

} // namespace

std::optional<QString> normalizedCustomColor(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QStringView rest;
    // The prefix is 8 characters long, so both forms leave just the digits: "#1a2b3c" becomes
    // "Custom:#1A2B3C". Text with neither prefix is returned trimmed and otherwise unchecked.
    if (trimmed.startsWith("Custom:#"_L1))
        rest = QStringView(trimmed).mid(8);
    else if (trimmed.startsWith(u'#'))
        rest = QStringView(trimmed).mid(1);
    else
        return trimmed;
    if (rest.size() != 6 || !isHexDigits(rest))
        return std::nullopt;
    return "Custom:#"_L1 + rest.toString().toUpper();
}

QString normalizedTextColorHex(const QString& text)
{
    QString t = text.trimmed();
    t.remove("Custom:"_L1);
    // Seven characters are the # and six digits, so a short form such as "#fff" ends as "#000000".
    if (t.size() == 7 && t.startsWith(u'#') && isHexDigits(QStringView(t).mid(1)))
        return t.toUpper();
    return u"#000000"_s;
}

namespace norm {

QString HighlightColor::operator()(const QString& v, const QString& fallback) const
{
    auto c = normalizedCustomColor(v);
    // The prefix is tested again because normalizedCustomColor also lets other text through, which
    // is no highlight colour.
    if (c && c->startsWith("Custom:#"_L1))
        return *c;
    return fallback;
}

QStringList SortedIgnoringCase::operator()(QStringList v, const QStringList&) const
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so entries that compare equal keep their given order.
    std::stable_sort(v.begin(), v.end(),
        [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    return v;
}

QString TextColorHex::operator()(const QString& v, const QString&) const
{
    return normalizedTextColorHex(v);
}

StringMap ColorTable::operator()(StringMap v, const StringMap&) const
{
    // erase already returns the next entry, so the iterator advances only when the entry is kept.
    for (auto it = v.begin(); it != v.end();) {
        auto c = normalizedCustomColor(it.value());
        if (!c) {
            it = v.erase(it);
        } else {
            it.value() = *c;
            ++it;
        }
    }
    return v;
}

QString TaskbarLocation::operator()(const QString& v, const QString&) const
{
    // Only these three names are translated; other text passes unchanged.
    if (v == "top"_L1)
        return u"topL"_s;
    if (v == "left"_L1)
        return u"leftSide"_s;
    if (v == "right"_L1)
        return u"rightSide"_s;
    return v;
}

QStringList bounded(QStringList v, const QStringList& fallback)
{
    // Too many entries discard the whole list for the default, while an overlong entry is dropped
    // alone. Exactly 10,000 entries still pass.
    if (v.size() > bounds::mostEntries)
        return fallback;
    v.removeIf([](const QString& entry) { return entry.size() > bounds::longestText; });
    return v;
}

StringSet bounded(StringSet v, const StringSet& fallback)
{
    if (v.size() > bounds::mostEntries)
        return fallback;
    v.removeIf([](const QString& entry) { return entry.size() > bounds::longestText; });
    return v;
}

StringMap bounded(StringMap v, const StringMap& fallback)
{
    if (v.size() > bounds::mostEntries)
        return fallback;
    // An entry goes when either its key or its value is too long.
    v.removeIf([](const auto& entry) {
        return entry.key().size() > bounds::longestText || entry.value().size() > bounds::longestText;
    });
    return v;
}

} // namespace norm

} // namespace deze
