#pragma once

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QStringList>

namespace deze::test {

// The title of a menu entry as the menu draws it: "&&" shows as "&", any other "&" marks the
// entry's mnemonic and is not drawn. A separator reads "—".
inline QString shownText(const QAction* action)
{
    if (action->isSeparator())
        return QStringLiteral("—");
    const QString text = action->text();
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) != u'&') {
            shown += text.at(i);
        } else if (i + 1 < text.size() && text.at(i + 1) == u'&') {
            shown += u'&';
            ++i;
        }
    }
    return shown;
}

// The key the menu would underline and answer in the entry's title; empty when there is none.
inline QKeySequence mnemonicOf(const QAction* action)
{
    return QKeySequence::mnemonic(action->text());
}

inline QStringList shownTitles(const QMenu& menu)
{
    QStringList out;
    for (const QAction* a : menu.actions())
        out << shownText(a);
    return out;
}

// The entry of `menu` whose shown title is `title`, or nullptr.
inline QAction* shownAction(const QMenu& menu, const QString& title)
{
    for (QAction* a : menu.actions())
        if (shownText(a) == title)
            return a;
    return nullptr;
}

} // namespace deze::test
