#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace deze::architecture {

// The include graph between the top folders of a source tree. Each backend under platform/ counts
// as a folder of its own for the cycles, so the interfaces and the backends are kept apart; for the
// ranks the backends are inside platform/.
class IncludeGraph {
public:
    // Reads every .h, .cpp and .inc below `root` for its quoted includes.
    static IncludeGraph read(const std::filesystem::path& root);

    // "tracking" for tracking/refresh/X.h, "platform/x11" for platform/x11/Y.cpp.
    static std::string unitOf(const std::string& relativePath);

    // The groups of folders that include each other, each listed with one include per edge
    // that closes it; empty when every include points one way.
    std::vector<std::string> cycles() const;

    // The rank of a top folder, lowest first: platform, model, shell, appearance, tracking,
    // workspaces, launchers, then packages, tools and install, then the views taskbar, startmenu,
    // switcher and settings, then panels, then app; main.cpp and the other files at the top of the
    // tree above them all. None for a folder the table does not know.
    static std::optional<int> rankOf(const std::string& topFolder);

    // Every include of a folder of the same rank (sideways), of a higher rank (upward) or of a
    // folder without one, as "file -> include: why"; empty when each file includes only its own
    // folder and folders of lower ranks.
    std::vector<std::string> rankViolations() const;

private:
    // from -> to -> the includes that make the edge
    std::map<std::string, std::map<std::string, std::vector<std::string>>> edges_;
};

} // namespace deze::architecture
