#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace deze::shell {

// An open panel: what it shows and what it lets the user choose.
struct OpenPanel {
    QString title;
    QString prompt; // the confirming button's title
    QString directory; // where it starts; empty: the home folder
    bool multipleSelection = false;
    bool chooseDirectories = false; // folders may be chosen as well as files
    QStringList nameFilters; // such as "ZIP archives (*.zip)"; empty: any file
    QString message; // shown above the files; empty for none
    // Image kinds as lower-case extensions without the dot, offered as one "Images" filter.
    QStringList extensions;
    bool directoriesOnly = false; // only folders may be chosen
    QString selectedName; // the file name filled in at the start; empty for none
};

// A save panel; it starts in the home folder.
struct SavePanel {
    QString title;
    QString suggestedName;
    QStringList nameFilters;
};

// The program's file choosers, described as data so a test answers them from a script. Both are
// modal and give none when the user cancels.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // The chosen paths, in the panel's order; never an empty list.
    virtual std::optional<QStringList> chooseFiles(const OpenPanel& panel) = 0;
    // The chosen destination; an existing file there is to be replaced.
    virtual std::optional<QString> chooseSaveFile(const SavePanel& panel) = 0;

    // One existing file, as the dialog gave it (links not resolved).
    std::optional<QString> chooseFileToOpen(OpenPanel panel)
    {
        panel.multipleSelection = false;
        panel.chooseDirectories = false;
        const auto chosen = chooseFiles(panel);
        if (!chosen || chosen->isEmpty())
            return std::nullopt;
        return chosen->constFirst();
    }
};

} // namespace deze::shell
