#pragma once

#include <QList>
#include <QString>

namespace deze::settings {

// One section of the help: its heading as written (its identity), its Markdown body and that
// body as rich text.
struct HelpSection {
    QString title;
    QString body;
    QString formattedBody;
};

// The title of the three empty separator sections.
inline const QString helpSeparatorTitle = QStringLiteral("----------------------");
// The section the help view first selects.
inline const QString helpFirstSectionTitle = QStringLiteral("Help & About");
// Left out of the help view's section menu.
inline const QString helpLegacyTopSectionTitle
    = QStringLiteral("Taskbar Top Options (Experimental) / Legacy - Deprecated");

// The sections of a help document: it is cut at every "## ", wherever it stands; a piece whose
// first line is empty is dropped. Parsed anew at every call.
QList<HelpSection> helpSectionsOf(const QString& document);
// The program's own help document, compiled in.
QString helpDocument();
QList<HelpSection> helpSections();

// The title of the section that covers a help button's anchor; any other text comes back as it
// is, so an anchor may name a title directly.
QString helpSectionTitle(const QString& anchor);

} // namespace deze::settings
