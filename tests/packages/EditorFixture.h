#pragma once

#include "PresetsFixture.h"

#include "packages/editor/DezePackageDocument.h"
#include "packages/editor/InstalledApplicationIndex.h"
#include "platform/WebGet.h"
#include "support/ZipForge.h"

#include <QBuffer>
#include <QImage>
#include <QJsonDocument>

#include <memory>

namespace deze::packages::test {

// The installed applications as the program's catalogue hands them: at once, or while `holding`
// once `release` is called (a read that takes its time).
class ScriptedApplicationIndex final : public InstalledApplicationIndex {
public:
    void withApplications(const QObject& context, Ready ready) override
    {
        ++questions;
        if (!holding) {
            ready(applications);
            return;
        }
        // The context's end is followed as the catalogue follows it.
        auto once = std::make_shared<QMetaObject::Connection>();
        *once = QObject::connect(&released_, &QObject::objectNameChanged, &context, [this, once, ready] {
            QObject::disconnect(*once);
            ready(applications);
        });
    }
    void release()
    {
        holding = false;
        released_.setObjectName(released_.objectName() + u'x');
    }

    QList<IndexedApplication> applications;
    bool holding = false;
    int questions = 0;

private:
    QObject released_;
};

// The package editor's document on the simulated desktop, with scripted alerts, panels, crop
// and fitting answers and the real package archive behind it.
class EditorTest : public PresetsTest {
protected:
    DezePackageDocument& document()
    {
        if (!document_)
            document_ = std::make_unique<DezePackageDocument>(documentServices());
        return *document_;
    }
    // What each document of the fixture works through.
    DezePackageDocument::Services documentServices()
    {
        return DezePackageDocument::Services {
            .model = model(),
            .paths = platform().paths,
            .workspace = platform().workspace,
            .iconFiles = platform().iconFiles,
            .alerts = alerts,
            .fileDialogs = dialogs,
            .requests = requests,
            .customIcons = icons,
            .presetSettings = settings,
            .applications = applicationIndex,
            .peers = std::make_shared<ScriptedPeers>(*this),
            .ownBundleIdentifier = ownIdentifier,
            .version = QStringLiteral("3.1"),
            .storeSearchAddress = storeAddress,
            .web = storeWeb,
        };
    }

    // Records what the store is asked and never answers: the rules need no network, and a real
    // request cancelled as the test ends can leave Qt's network thread busy as the program ends.
    struct UnansweredWeb final : platform::WebGet {
        std::unique_ptr<platform::WebRequest> get(
            const QUrl& url, const platform::WebGetOptions&, std::function<void(const platform::WebAnswer&)>) override
        {
            asked.append(url);
            return std::make_unique<platform::WebRequest>();
        }
        QList<QUrl> asked;
    };

    // The import recorded, the crop and fitting windows answering as the test set them.
    struct ScriptedPeers final : PackageDocumentPeers {
        explicit ScriptedPeers(EditorTest& test) : t(test) { }
        void importPackage(const QString& package) override { t.imported.append(package); }
        std::optional<QImage> cropImage(const QImage& image) override
        {
            ++t.crops;
            if (!t.cropAnswer)
                return std::nullopt;
            return t.cropAnswer->isNull() ? image : *t.cropAnswer;
        }
        std::optional<QImage> chooseBackgroundImage(const QString& path, bool startMenu) override
        {
            t.fittings.append({ path, startMenu });
            if (!t.fittingAnswer)
                return std::nullopt;
            return *t.fittingAnswer;
        }
        QImage ownApplicationIcon() override { return solidImage(512, 512, Qt::red); }
        EditorTest& t;
    };

    static QImage solidImage(int width, int height, QColor color)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }
    static QByteArray pngOf(const QImage& image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    }
    QString writeImage(const QString& relative, const QImage& image, const char* format = "PNG")
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, format);
        return home.writeFile(relative, bytes);
    }
    // A real one-pixel GIF: Qt reads GIFs but does not write them.
    QString writeGif(const QString& relative)
    {
        return home.writeFile(relative,
            QByteArray::fromHex("474946383961010001008000000000" "00ffffff21f90401000000002c00000000010001000002024401003b"));
    }
    // Sets the package preview from a file, as a chosen or dropped image.
    void setPreview(const QImage& image)
    {
        const auto selected = document().selectedName();
        document().setSelectedName(QStringLiteral("Preview Image"));
        document().setCustomImageFile(writeImage(QStringLiteral("img/preview.png"), image));
        document().setSelectedName(selected);
    }
    // A desktop entry of type Application at a relative path under the home.
    QString writeDesktopEntry(const QString& relative, const QString& name, const QByteArray& type = "Application")
    {
        return home.writeFile(relative, "[Desktop Entry]\nType=" + type + "\nName=" + name.toUtf8() + "\nExec=true\n");
    }
    // An installed application the workspace and the index of installed applications know, by
    // its desktop entry.
    QString installApplication(const QString& id, const QString& name)
    {
        return installAt(
            QStringLiteral(".local/share/applications/") + id + QStringLiteral(".desktop"), id, name);
    }
    QString installAt(const QString& relative, const QString& id, const QString& name)
    {
        const QString path = writeDesktopEntry(relative, name);
        sim.desktop.installApplication(
            path, sim::SimApplication { .bundleIdentifier = id, .name = name, .bundlePath = path });
        applicationIndex.applications.append({ .path = path, .name = name });
        return path;
    }
    // A package of the given members, as the archive reads them.
    QString writePackage(const QString& name, std::vector<std::pair<QByteArray, QByteArray>> members)
    {
        std::vector<deze::test::ForgedEntry> entries;
        for (auto& [member, bytes] : members)
            entries.push_back({ .name = member, .data = bytes });
        return deze::test::writeForgedZip(home.path() + u'/' + name, deze::test::ForgedZip { entries, {} });
    }
    static QByteArray json(const QJsonObject& object) { return QJsonDocument(object).toJson(); }
    QJsonObject entry(const QString& key) { return document().applications().value(key); }
    QString lastAlertText() { return alerts.shown.empty() ? QString() : alerts.shown.back().alert.informativeText; }
    QStringList editorFolders(const QString& prefix)
    {
        QStringList found;
        for (const QString& name : leftoverWorkingFolders())
            if (name.startsWith(prefix))
                found.append(name);
        return found;
    }

    ScriptedApplicationIndex applicationIndex;
    QString ownIdentifier = QStringLiteral("com.dezesoftware.deze26");
    QUrl storeAddress = QUrl(QStringLiteral("http://127.0.0.1:9"));
    UnansweredWeb unansweredWeb;
    // The tests that talk to a store service of their own ask it through the network module.
    platform::WebGet* storeWeb = &unansweredWeb;
    QStringList imported;
    int crops = 0;
    // The crop's answer: none cancels, a null image gives the image back as it was.
    std::optional<QImage> cropAnswer = QImage();
    std::optional<QImage> fittingAnswer;
    QList<std::pair<QString, bool>> fittings;
    std::unique_ptr<DezePackageDocument> document_;
};

} // namespace deze::packages::test
