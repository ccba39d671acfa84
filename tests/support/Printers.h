/*
 * Overloads PrintTo in the global namespace, where Qt's own types live, so that gtest finds them
 * by argument-dependent lookup.
 */
#pragma once

// Readable gtest output for the Qt types the tests compare.

#include <QDebug>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << list.join(QStringLiteral(", ")).toStdString();
}

inline void PrintTo(const QVariant& v, std::ostream* os)
{
    QString text;
    // The temporary QDebug ends with this statement, flushing its output into the string before it
    // is read.
    QDebug(&text) << v;
    *os << text.toStdString();
}

template<typename K, typename V> void PrintTo(const QMap<K, V>& map, std::ostream* os)
{
    QString text;
    QDebug(&text) << map;
    *os << text.toStdString();
}
