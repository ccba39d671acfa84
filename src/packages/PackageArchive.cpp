/*
 * Decides which names and texts count as parts of a QPAK package and turns package errors into
 * messages for the user. The name tests work on the string alone and touch no file.
 * `isPackageMemberName` joins the bare-name rule, which also stands by itself for writing, with
 * the list of known kinds. `packTextVersion` and `majorVersion` can be chained: the first finds
 * the version text, the second takes a number out of such a text.
 */
#include "packages/PackageArchive.h"

#include "appearance/IconFileNames.h"

#include <QRegularExpression>
#include <QStringDecoder>

#include <limits>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

QString message(PackError error)
{
    switch (error) {
    case PackError::InvalidPackName:
        return u"Use a pack name of up to 64 letters, digits, spaces, underscores, or hyphens."_s;
    case PackError::InvalidContents:
        return u"Invalid pack contents."_s;
    case PackError::ArchiveFailed:
        return u"The ZIP archive operation failed."_s;
    case PackError::NotAPackage:
        return u"Select a .qpak package smaller than 64 MB."_s;
    case PackError::EntryCount:
        return u"The archive has no files or too many entries."_s;
    case PackError::InvalidEntries:
        return u"The package has invalid paths, file names, or oversized entries."_s;
    case PackError::TooLarge:
        return u"The icon package is too large."_s;
    case PackError::DuplicateManifests:
        return u"The package contains invalid or duplicate manifests."_s;
    case PackError::WrongShape:
        return u"A .qpak must contain an icon manifest with metadata, an encrypted preset, or both at the root."_s;
    case PackError::DestinationNotEmpty:
        return u"The extraction destination must be empty."_s;
    case PackError::CannotCreateMember:
        return u"Cannot create an extracted package file."_s;
    case PackError::CannotReadEntry:
        return u"Could not read an archive entry."_s;
    case PackError::InvalidMember:
        return u"The package contains an invalid or oversized file."_s;
    case PackError::SizeMismatch:
        return u"The package file size did not match its ZIP listing."_s;
    case PackError::Cancelled:
        return u"Package import cancelled."_s;
    case PackError::LocalIconRecord:
        return u"An icon record contains a local file reference and cannot be exported."_s;
    case PackError::LocalThemeIcon:
        return u"A theme icon contains a local file reference and cannot be exported."_s;
    case PackError::UnreadableManifest:
        return u"The icon manifest could not be read."_s;
    }
    return {};
}

QString PackageFailure::message() const
{
    return std::visit(
        [](const auto& r) -> QString {
            // System text is already worded; the other kinds go to the free `message` overload for
            // their type. The qualifier is needed because this member's own name hides those
            // functions.
            if constexpr (std::is_same_v<std::decay_t<decltype(r)>, SystemText>)
                return r.text;
            else
                return packages::message(r);
        },
        reason);
}

std::optional<PackError> PackageFailure::packError() const
{
    if (const auto* e = std::get_if<PackError>(&reason))
        return *e;
    return std::nullopt;
}

// Case counts here, unlike in the two tests below: "x_QPAK.json" is no manifest.
bool isIconManifestName(const QString& name)
{
    return name.endsWith("_qpak.json"_L1);
}

bool isSealedPresetName(const QString& name)
{
    return name.toLower().endsWith(".deze"_L1);
}

bool isPreviewImageName(const QString& name)
{
    return name.toLower().startsWith("opreview."_L1) && appearance::isPortableIconFileName(name);
}

bool isBareFileName(const QString& name)
{
    return !name.isEmpty() && !name.contains(u'/') && name != "."_L1 && name != ".."_L1;
}

bool isPackageMemberName(const QString& name)
{
    if (!isBareFileName(name) || name.startsWith(u'.'))
        return false;
    // The null character is turned down as well, since file calls taking C strings would stop at
    // it and see a shorter name.
    for (const QChar c : { u'\\', u'*', u'?', u'[', u'\0' }) {
        if (name.contains(c))
            return false;
    }
    return appearance::isPortableIconFileName(name) || isIconManifestName(name) || name == packTextName
        || isSealedPresetName(name);
}

std::optional<QString> packTextVersion(const QByteArray& packText)
{
    auto decode = QStringDecoder(QStringDecoder::Utf8);
    const QString text = decode(packText);
    // The bytes are converted when the result is assigned to a QString, so the decoder's error
    // state means something only after that line.
    if (decode.hasError())
        return std::nullopt;
    for (const QString& line : text.split(u'\n')) {
        // Trimming also drops the carriage return of a CRLF line, so "Deze Version: 26.1" gives
        // "26.1" with either line ending.
        if (line.toLower().startsWith("deze version:"_L1))
            return line.mid(line.indexOf(u':') + 1).trimmed();
    }
    return std::nullopt;
}

std::optional<int> majorVersion(const QString& text)
{
    // The digits must be followed by white space, a dot or the end: "v26.1" gives 26, while
    // "27beta" gives nothing.
    static const QRegularExpression pattern(
        uR"((?:deze\s*)?v?(\d+)(?=\s|\.|$)|^(\d+)(?:\.|$))"_s, QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString digits = match.captured(1);
    // A start of -1 means group 1 took no part in the match, so the number is in group 2.
    if (match.capturedStart(1) < 0)
        digits = match.captured(2);
    if (digits.isEmpty())
        return std::nullopt;
    bool ok = false;
    const int value = digits.toInt(&ok);
    // A number too large for an int, such as 99999999999, gives nothing.
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace deze::packages
