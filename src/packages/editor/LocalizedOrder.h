#pragma once

#include <QCollator>
#include <QString>

namespace deze::packages {

// The order a file manager shows names in: letters compared by the user's collation without
// regard to case, runs of digits by their value ("Tool 2" before "Tool 10"), whatever the locale
// (the C locale's collator knows no numeric mode). Negative, zero or positive.
int localizedStandardCompare(const QString& a, const QString& b);

// The same order for many comparisons, as a sort makes: the collator is made once, not for each
// pair. One thread at a time.
class LocalizedOrder {
public:
    LocalizedOrder();
    int compare(const QString& a, const QString& b) const;
    bool operator()(const QString& a, const QString& b) const { return compare(a, b) < 0; }

private:
    QCollator collator_;
};

} // namespace deze::packages
