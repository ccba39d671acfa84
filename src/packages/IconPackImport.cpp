/*
 * Brings a package's icon pack into the program through a chain of modal questions: which file,
 * whether to go on, what to do about a pack of the same name, and whether to use its icons and
 * colours. `importIconPackFile` leads the chain and hands its last step to
 * `confirmApplyPackageColors`, which can also be called alone for an installed pack. A refusal or
 * cancel before the pack is installed gives false.
 */
#include "packages/IconPackImport.h"

#include "appearance/IconPacks.h"
#include "packages/PortableScreening.h"
#include "shell/Alerts.h"
#include "shell/FileDialogs.h"
#include "tracking/icons/IconPackQuestions.h"

#include <QFileInfo>

namespace deze::packages {

using namespace Qt::Literals::StringLiterals;

bool IconPackImport::isIconPackFile(const QUrl& file)
{
    // suffix() takes what follows the last dot, so "a.b.QPAK" passes once lower-cased.
    return file.isLocalFile() && QFileInfo(file.toLocalFile()).suffix().toLower() == u"qpak"_s;
}

bool IconPackImport::importIconPackFile(
    const std::optional<QUrl>& given, bool alreadyConfirmed, bool versionConfirmed)
{
    QUrl file = given.value_or(QUrl());
    if (!given) {
        shell::OpenPanel panel;
        panel.title = u"Import Deze Icon Pack"_s;
        panel.nameFilters = { u"Deze packages (*.qpak)"_s };
        const auto chosen = services_.fileDialogs.chooseFileToOpen(panel);
        if (!chosen || chosen->isEmpty())
            return false;
        file = QUrl::fromLocalFile(*chosen);
    }
    // Checked for a given file and a chosen one alike, since the panel's name filter covers only
    // the second.
    if (!isIconPackFile(file))
        return false;
    const QString package = file.toLocalFile();
    if (!alreadyConfirmed && !confirmApplyVisualPackage(package, services_.presetsFolder, services_.alerts))
        return false;

    // Set only when the callback runs, that is, when a pack of this name exists, whichever answer
    // follows.
    bool alreadyInstalled = false;
    const auto installed
        = services_.iconPacks.installIconPack(package, !versionConfirmed, [&](const QString& name) {
              alreadyInstalled = true;
              switch (tracking::confirmIconPackOverwrite(services_.alerts, name)) {
              case tracking::IconPackOverwriteAnswer::useInstalled:
                  return appearance::IconPackConflictChoice::useInstalled;
              case tracking::IconPackOverwriteAnswer::overwrite:
                  return appearance::IconPackConflictChoice::overwrite;
              case tracking::IconPackOverwriteAnswer::cancel:
                  break;
              }
              return appearance::IconPackConflictChoice::cancel;
          });
    if (!installed) {
        if (!installed.error().cancelled)
            reportFailure(installed.error().message);
        return false;
    }
    const QString name = *installed;
    // Having just answered about the existing pack, the user goes straight to the colours. The
    // outcome is not passed on: true means the pack is there, even if applying it fails.
    if (alreadyInstalled) {
        confirmApplyPackageColors(name);
        return true;
    }
    shell::Alert alert;
    alert.messageText = u"Import Success. Apply the icons now?"_s;
    alert.informativeText
        = u"Icon pack "_s + name + u" was installed. Your current icons have not been changed."_s;
    alert.buttons = { u"Yes"_s, u"No"_s };
    if (services_.alerts.confirm(alert))
        confirmApplyPackageColors(name);
    return true;
}

bool IconPackImport::confirmApplyPackageColors(const QString& packName)
{
    shell::Alert alert;
    alert.messageText = u"Apply the package colors?"_s;
    alert.informativeText = u"Use this icon pack's saved application colors as the default colors?"_s;
    alert.buttons = { u"Yes"_s, u"No"_s };
    // A no declines only the colours; the pack is applied either way.
    const bool useColors = services_.alerts.confirm(alert);
    if (auto applied = services_.iconPacks.applyIconPack(packName, useColors); !applied) {
        reportFailure(applied.error().message);
        return false;
    }
    return true;
}

void IconPackImport::reportFailure(const QString& message)
{
    shell::Alert alert;
    alert.style = shell::AlertStyle::Warning;
    alert.messageText = u"Icon Pack"_s;
    alert.informativeText = message;
    services_.alerts.presentTaskbarAlert(alert);
}

} // namespace deze::packages
