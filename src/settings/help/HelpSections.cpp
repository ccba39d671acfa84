/*
 * Splits the built-in help text into titled sections and maps the names used elsewhere to section
 * titles. The document is read from the program's resources on each call and nothing is cached; an
 * unreadable resource gives an empty text and so an empty list.
 */
#include "settings/help/HelpSections.h"

#include "settings/help/InlineMarkdown.h"

#include <QFile>

#include <array>
#include <utility>

using namespace Qt::Literals::StringLiterals;

namespace deze::settings {

QList<HelpSection> helpSectionsOf(const QString& document)
{
    QList<HelpSection> sections;
    for (const QStringView chunk : QStringView(document).split(u"## ")) {
        // The first line of a chunk is its title and the rest its body. "## A\ntext" splits into
        // an empty chunk, skipped below, and one with title "A" and body "text". A title without a
        // line break gets an empty body.
        const qsizetype lineEnd = chunk.indexOf(u'\n');
        const QStringView title = lineEnd < 0 ? chunk : chunk.left(lineEnd);
        if (title.isEmpty())
            continue;
        const QString body = lineEnd < 0 ? QString() : chunk.mid(lineEnd + 1).trimmed().toString();
        // The views point into the document, so the strings are copied out; the section keeps both
        // the Markdown body and its HTML form.
        sections.append({ title.toString(), body, inlineMarkdownToHtml(body) });
    }
    return sections;
}

QString helpDocument()
{
    QFile file(u":/deze/help/help.md"_s);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QList<HelpSection> helpSections()
{
    return helpSectionsOf(helpDocument());
}

QString helpSectionTitle(const QString& anchor)
{
    // Maps several anchors to one section where topics share it. The match is exact, including
    // letter case, and the array's size must be changed along with its entries.
    static const std::array<std::pair<QStringView, QStringView>, 20> anchors { {
        { u"WS Settings", u"Workspaces" },
        { u"Expert Settings", u"Developer & Expert Settings" },
        { u"Add Built-in macOS Apps to Quickly Launch", u"Quickly Launch & Favorites" },
        { u"Built-in Quickly Launch Apps", u"Quickly Launch & Favorites" },
        { u"macOS Tweaks", u"macOS Tweaks & Homebrew" },
        { u"Homebrew", u"macOS Tweaks & Homebrew" },
        { u"macOS Tweaks Manager", u"macOS Tweaks & Homebrew" },
        { u"Homebrew Manager", u"macOS Tweaks & Homebrew" },
        { u"QPAK Package Editor", u"Application Icons & Window Colors" },
        { u"Alternate AX Identifier Apps", u"Developer & Expert Settings" },
        { u"Top MacOS Style Taskbar", u"Developer & Expert Settings" },
        { u"Top Taskbar Buffer Shadows", u"Developer & Expert Settings" },
        { u"Battery Colors", u"Developer & Expert Settings" },
        { u"Taskbar Blacklist", u"Developer & Expert Settings" },
        { u"Taskbar Tweaks", u"Developer & Expert Settings" },
        { u"Additional Expert Settings", u"Developer & Expert Settings" },
        { u"Additional Presets", u"Taskbar Top Options (Experimental) / Legacy - Deprecated" },
        { u"Quickly Launch", u"Quickly Launch & Favorites" },
        { u"Quickly Launch Area", u"Quickly Launch & Favorites" },
        { u"Notifications / Badge", u"Notifications & Badges" },
    } };
    for (const auto& [from, to] : anchors) {
        if (from == anchor)
            return to.toString();
    }
    // A name outside the table is taken to be a section title already and is returned unchanged.
    return anchor;
}

} // namespace deze::settings
