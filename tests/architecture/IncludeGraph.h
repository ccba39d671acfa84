#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace deze::architecture {

// The include graph between the top folders of a source tree. Each backend under platform/ counts
// as a folder of its own, so the interfaces and the backends are kept apart.
class IncludeGraph {
public:
    // Reads every .h, .cpp and .inc below `root` for its quoted includes.
    static IncludeGraph read(const std::filesystem::path& root);

    // "tracking" for tracking/refresh/X.h, "platform/x11" for platform/x11/Y.cpp.
    static std::string unitOf(const std::string& relativePath);

    // The groups of folders that include each other, each listed with one include per edge
    // that closes it; empty when every include points one way.
    std::vector<std::string> cycles() const;

private:
    // from -> to -> the includes that make the edge
    std::map<std::string, std::map<std::string, std::vector<std::string>>> edges_;
};

} // namespace deze::architecture
