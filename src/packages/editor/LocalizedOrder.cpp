/*
 * Compares strings run by run so that numbers sort by value: "File 9" comes before "File 10". Each
 * string is split into digit and non-digit runs; two digit runs compare as numbers, other pairs
 * through the collator.
 */
#include "packages/editor/LocalizedOrder.h"

#include <QCollator>

namespace deze::packages {

namespace {

// Called with the kind of the character at `from`, it moves at least one place, which keeps
// compare's loop advancing.
qsizetype runEnd(const QString& text, qsizetype from, bool digits)
{
    while (from < text.size() && text.at(from).isDigit() == digits)
        ++from;
    return from;
}

// Never converts to an integer, so long runs cannot overflow. "007" equals "7", and "010" beats
// "9" by length.
int compareNumbers(QStringView a, QStringView b)
{
    while (a.size() > 1 && a.front() == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b.front() == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

} // namespace

int localizedStandardCompare(const QString& a, const QString& b)
{
    return LocalizedOrder().compare(a, b);
}

LocalizedOrder::LocalizedOrder()
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int LocalizedOrder::compare(const QString& a, const QString& b) const
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const bool digitsA = a.at(i).isDigit();
        const bool digitsB = b.at(j).isDigit();
        const qsizetype endA = runEnd(a, i, digitsA);
        const qsizetype endB = runEnd(b, j, digitsB);
        const QStringView runA = QStringView(a).mid(i, endA - i);
        const QStringView runB = QStringView(b).mid(j, endB - j);
        int order = 0;
        if (digitsA && digitsB)
            order = compareNumbers(runA, runB);
        else {
            order = collator_.compare(runA, runB);
            if (order == 0)
                order = runA.compare(runB, Qt::CaseInsensitive);
        }
        if (order != 0)
            return order < 0 ? -1 : 1;
        i = endA;
        j = endB;
    }
    // All shared runs were equal, so the string with text left sorts later.
    if (i < a.size())
        return 1;
    if (j < b.size())
        return -1;
    return 0;
}

} // namespace deze::packages
