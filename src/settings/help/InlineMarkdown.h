#pragma once

#include <QString>
#include <QStringView>

namespace deze::settings {

// Inline Markdown as rich text: **bold**, *italic* and _italic_, `code` and [text](address).
// Everything else stays as typed, an unbalanced marker too; white space and line breaks are kept.
// The result is HTML for Qt's rich-text views.
QString inlineMarkdownToHtml(QStringView markdown);

} // namespace deze::settings
