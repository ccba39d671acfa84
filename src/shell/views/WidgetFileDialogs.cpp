/*
 * Asks the user for files, a folder or a save name through a QFileDialog that lives only for the
 * call. Both choosers follow one path: start in a sensible folder, set the dialog up from the
 * panel description, bring it to the front and block in exec() until the user answers. A cancelled
 * dialog or an empty selection comes back as nullopt, and nothing is kept between calls.
 */
#include "shell/views/WidgetFileDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace deze::shell {

namespace {
// Never the program's working folder, which means nothing to the user.
QString startingFolder(const QString& named)
{
    return named.isEmpty() ? QDir::homePath() : named;
}

void bringFront(QFileDialog& dialog)
{
    // Changing a window flag hides a widget that is already on the screen, so this has to run
    // before exec() shows the dialog.
    dialog.setWindowFlag(Qt::WindowStaysOnTopHint);
    dialog.raise();
    dialog.activateWindow();
}
} // namespace

std::optional<QStringList> WidgetFileDialogs::chooseFiles(const OpenPanel& panel)
{
    QFileDialog dialog(nullptr, panel.title, startingFolder(panel.directory));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Qt's own dialog: a desktop's portal would run outside the program's modal loop.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(panel.multipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    // Qt's dialog takes a folder only in its directory mode, and a file only outside it: where
    // both may be chosen, the mode follows what is selected.
    if (panel.directoriesOnly) {
        // Replaces the mode set above, so directoriesOnly wins over multipleSelection.
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
    } else if (panel.chooseDirectories && !panel.multipleSelection) {
        QObject::connect(&dialog, &QFileDialog::currentChanged, &dialog, [&dialog](const QString& path) {
            const auto mode = QFileInfo(path).isDir() ? QFileDialog::Directory : QFileDialog::ExistingFile;
            // The mode is touched only when the kind changes, so moving from one file to another
            // leaves the dialog as it is.
            if (dialog.fileMode() != mode)
                dialog.setFileMode(mode);
        });
    }
    if (!panel.selectedName.isEmpty())
        dialog.selectFile(panel.selectedName);
    QStringList filters = panel.nameFilters;
    if (!panel.extensions.isEmpty()) {
        QStringList patterns;
        for (const QString& extension : panel.extensions)
            patterns.append(u"*."_s + extension);
        // Extensions png and jpg give "Images (*.png *.jpg)", put ahead of the panel's own filters
        // so that it is the one in force when the dialog opens.
        filters.prepend(u"Images (%1)"_s.arg(patterns.join(u' ')));
    }
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    if (!panel.prompt.isEmpty())
        dialog.setLabelText(QFileDialog::Accept, panel.prompt);
    if (!panel.message.isEmpty())
        dialog.setLabelText(QFileDialog::LookIn, panel.message);
    bringFront(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles();
}

std::optional<QString> WidgetFileDialogs::chooseSaveFile(const SavePanel& panel)
{
    QFileDialog dialog(nullptr, panel.title, startingFolder({}));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.selectFile(panel.suggestedName);
    if (!panel.nameFilters.isEmpty())
        dialog.setNameFilters(panel.nameFilters);
    bringFront(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    // The emptiness check above guarantees a first entry.
    return dialog.selectedFiles().constFirst();
}

} // namespace deze::shell
