#pragma once

#include "platform/IconFiles.h"
#include "platform/linux/IconThemes.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace deze::native {

// Icon files by the freedesktop Icon Theme rules: a name is looked for in the theme, the themes it
// inherits (each once), then hicolor, each in the folder whose size matches or else the closest
// one, as .png, .svg or .xpm; then the folders of unthemed icons hold the file itself. Which theme
// and folders come from the icon theme set-up. Theme indexes are read once.
class XdgIconFiles final : public platform::IconFiles {
public:
    explicit XdgIconFiles(IconThemes::Setup setup);
    ~XdgIconFiles() override;

    QStringList bundleIconNames(const QString& bundlePath) override;
    std::optional<QString> iconFile(const QString& name, int pixelSize) override;

    struct Directory {
        enum class Type { Fixed, Scalable, Threshold };
        QString path; // relative to the theme's folder
        Type type = Type::Threshold;
        int size = 0;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
        int scale = 1;

        bool matchesSize(int pixels) const;
        int sizeDistance(int pixels) const;
    };
    struct Theme {
        QStringList inherits;
        std::vector<Directory> directories;
    };
    // A theme's index.theme, read as the rules read it; none when the text is not one.
    static std::optional<Theme> parseIndex(const QByteArray& text);

private:
    const Theme* theme(const QString& name);
    std::optional<QString> lookupInChain(const QString& name, int pixelSize, const QString& themeName);
    std::optional<QString> lookupIn(const QString& name, int pixelSize, const QString& themeName);
    std::optional<QString> lookupUnthemed(const QString& name) const;

    IconThemes::Setup setup_;
    QHash<QString, std::shared_ptr<const Theme>> themes_; // null: not installed
};

} // namespace deze::native
