/*
 * Replays answers in the order they were queued, with open and save panels kept in separate queues
 * so that neither uses up the other's.
 */
#pragma once

#include "shell/FileDialogs.h"

#include <deque>
#include <vector>

namespace deze::test {

// File choosers that never block: each panel takes the next queued answer (none: cancelled) and
// is recorded.
class ScriptedFileDialogs final : public shell::FileDialogs {
public:
    // Queuing nullopt scripts a cancel at that point, ahead of later answers.
    void answerFiles(std::optional<QStringList> files) { files_.push_back(std::move(files)); }
    void answerSave(std::optional<QString> path) { saves_.push_back(std::move(path)); }

    std::optional<QStringList> chooseFiles(const shell::OpenPanel& panel) override
    {
        // Recorded before the queue is checked, so a panel with no answer left is still listed.
        opened.push_back(panel);
        if (files_.empty())
            return std::nullopt;
        auto given = files_.front();
        files_.pop_front();
        return given;
    }
    std::optional<QString> chooseSaveFile(const shell::SavePanel& panel) override
    {
        saved.push_back(panel);
        if (saves_.empty())
            return std::nullopt;
        // Copied out first, since pop_front destroys the element.
        auto given = saves_.front();
        saves_.pop_front();
        return given;
    }

    std::vector<shell::OpenPanel> opened;
    std::vector<shell::SavePanel> saved;

private:
    std::deque<std::optional<QStringList>> files_;
    std::deque<std::optional<QString>> saves_;
};

} // namespace deze::test
