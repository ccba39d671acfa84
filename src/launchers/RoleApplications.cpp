/*
 * Finds which application on this desktop plays the part of an identifier from the other platform.
 * The workspace is asked for a path first; with a path the result carries a name to show, and
 * without one it carries a sentence for the user instead. That sentence comes from a fixed table
 * or, for identifiers outside it, is built from the stored name.
 */
#include "launchers/RoleApplications.h"

#include "platform/Workspace.h"

using namespace Qt::StringLiterals;

namespace deze::launchers {

namespace {

// Both views point at string literals, which live as long as the program, so the table can be
// constexpr and own no memory.
struct Missing {
    QStringView bundleIdentifier;
    QStringView text;
};

// Said in the words of this desktop: which kind of application is missing.
constexpr Missing missing[] = {
    { u"com.apple.Safari", u"No web browser is installed or chosen for web links." },
    { u"com.google.Chrome", u"Neither Google Chrome nor Chromium is installed." },
    { u"com.apple.finder", u"No file manager is installed or chosen for folders." },
    { u"com.apple.TextEdit", u"No text editor is installed or chosen for text files." },
    { u"com.apple.Photos", u"No image viewer is installed or chosen for images." },
    { u"com.apple.Terminal", u"No terminal is installed." },
    { u"com.apple.ActivityMonitor", u"No system monitor is installed." },
    { u"com.apple.systempreferences", u"No settings application is installed." },
    { u"com.apple.screenshot.launcher", u"No screenshot tool is installed." },
    { u"com.apple.mail", u"No mail program is installed or chosen for mail links." },
    { u"com.apple.iCal", u"No calendar is installed or chosen for calendar files." },
    { u"com.apple.Notes", u"No notes application is installed." },
    { u"com.apple.FaceTime", u"No video call application is installed." },
    { u"com.apple.MobileSMS", u"No messaging application is installed." },
    { u"com.apple.calculator", u"No calculator is installed." },
    { u"com.apple.shortcuts", u"Shortcuts has no counterpart on this desktop." },
};

} // namespace

// The first row with an equal identifier wins, compared case by case. An empty or unlisted
// identifier falls through to the general sentence: a stored name of Foo gives “Foo” is not
// installed on this desktop.
QString RoleApplication::missingText(const QString& bundleIdentifier, const QString& storedName)
{
    for (const Missing& m : missing)
        if (m.bundleIdentifier == bundleIdentifier)
            return m.text.toString();
    return u"“"_s + storedName + u"” is not installed on this desktop."_s;
}

RoleApplication RoleApplication::resolve(
    platform::Workspace& workspace, const QString& bundleIdentifier, const QString& storedName)
{
    // A favorite without an identifier never reaches the workspace; it counts as missing and is
    // described by its stored name.
    const auto path
        = bundleIdentifier.isEmpty() ? std::nullopt : workspace.urlForApplication(bundleIdentifier);
    if (!path)
        return {
            .name = storedName, .path = std::nullopt, .unavailable = missingText(bundleIdentifier, storedName)
        };
    // An application of its own keeps the name it was stored with; a stand-in goes by its own.
    const bool standIn = workspace.roleApplication(bundleIdentifier).has_value();
    // Path and unavailable are never both filled: a found application leaves the sentence empty, a
    // missing one leaves the path unset.
    return {
        .name = standIn ? workspace.applicationNameAt(*path) : storedName, .path = path, .unavailable = {}
    };
}

} // namespace deze::launchers
