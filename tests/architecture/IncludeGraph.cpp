/*
 * Turns the quoted includes of a source tree into a graph of folders and checks it in two ways.
 * read() names both ends of an include with unitOf() and stores it in edges_ only if they differ;
 * cycles() and rankViolations() then work from edges_ alone and never touch the disk. The first
 * looks for folders that reach each other, the second compares the ranks at the two ends of each
 * edge. They use different units: backends are separate nodes for cycles, but rankViolations()
 * cuts them back to "platform".
 */
#include "IncludeGraph.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <regex>

namespace deze::architecture {

namespace fs = std::filesystem;

std::string IncludeGraph::unitOf(const std::string& relativePath)
{
    const auto slash = relativePath.find('/');
    if (slash == std::string::npos)
        return "(top)";
    const std::string top = relativePath.substr(0, slash);
    if (top == "platform") {
        // For "platform/x11/Y.cpp" the slashes are at 8 and 12, so the first 12 characters,
        // "platform/x11", are the unit. A file directly in platform/ has no second slash and falls
        // through to "platform".
        const auto next = relativePath.find('/', slash + 1);
        if (next != std::string::npos)
            return relativePath.substr(0, next);
    }
    return top;
}

IncludeGraph IncludeGraph::read(const fs::path& root)
{
    // Anchored at the line start, so an include behind // does not count, and angle brackets never
    // match. Lines are read as plain text: an include inside an #if counts whichever branch is
    // built.
    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    IncludeGraph graph;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const auto ext = entry.path().extension();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".inc"))
            continue;
        // generic_string() gives forward slashes on every platform, which unitOf() splits on.
        const std::string rel = fs::relative(entry.path(), root).generic_string();
        const std::string from = unitOf(rel);
        std::ifstream in(entry.path());
        std::string line;
        std::smatch match;
        while (std::getline(in, line)) {
            if (!std::regex_search(line, match, include))
                continue;
            const std::string target = match[1];
            // Only includes of the tree itself: generated headers and same-folder names are skipped.
            if (target.find('/') == std::string::npos || !fs::exists(root / target))
                continue;
            const std::string to = unitOf(target);
            // Includes within a unit are left out, so no node has an edge to itself. An entry is
            // created only together with its first include, so every list in edges_ holds at least
            // one; cycles() relies on that when it calls front().
            if (to != from)
                graph.edges_[from][to].push_back(rel + " -> " + target);
        }
    }
    return graph;
}

std::optional<int> IncludeGraph::rankOf(const std::string& topFolder)
{
    // Folders with the same number may not include each other. A new top folder needs a row here,
    // or its includes across folders are reported as having no rank. The key "(top)" must match
    // what unitOf() returns for files without a folder.
    static const std::map<std::string, int> ranks {
        { "platform", 0 },
        { "model", 1 },
        { "shell", 2 },
        { "appearance", 3 },
        { "tracking", 4 },
        { "workspaces", 5 },
        { "launchers", 6 },
        { "packages", 7 },
        { "tools", 7 },
        { "install", 7 },
        { "taskbar", 8 },
        { "startmenu", 8 },
        { "switcher", 8 },
        { "settings", 8 },
        { "panels", 9 },
        { "app", 10 },
        { "(top)", 11 },
    };
    if (const auto it = ranks.find(topFolder); it != ranks.end())
        return it->second;
    return std::nullopt;
}

std::vector<std::string> IncludeGraph::rankViolations() const
{
    // A backend's unit ("platform/x11") ranks as its top folder.
    const auto topOf = [](const std::string& unit) { return unit.substr(0, unit.find('/')); };
    std::vector<std::string> reports;
    for (const auto& [fromUnit, targets] : edges_) {
        const std::string from = topOf(fromUnit);
        for (const auto& [toUnit, includes] : targets) {
            const std::string to = topOf(toUnit);
            // Backends and interfaces share the top "platform", so x11 including linux is no
            // violation here, though it still counts for cycles().
            if (to == from)
                continue;
            const auto fromRank = rankOf(from);
            const auto toRank = rankOf(to);
            std::string why;
            if (!fromRank || !toRank)
                why = (fromRank ? to : from) + " has no rank";
            else if (*toRank == *fromRank)
                why = "sideways, " + to + " ranks with " + from;
            else if (*toRank > *fromRank)
                why = "upward, " + to + " ranks above " + from;
            else
                continue;
            // One report per include, not per edge, so each offending line can be found.
            for (const auto& include : includes)
                reports.push_back(include + ": " + why);
        }
    }
    return reports;
}

std::vector<std::string> IncludeGraph::cycles() const
{
    // Tarjan's strongly connected components over the folder graph.
    std::set<std::string> nodes;
    // Targets are added too, because a folder that includes nothing has no key of its own in
    // edges_.
    for (const auto& [from, targets] : edges_) {
        nodes.insert(from);
        for (const auto& [to, _] : targets)
            nodes.insert(to);
    }
    // index is the order of the first visit, low the smallest index found to be reachable through
    // folders still on the stack. With app -> tracking -> app, app gets 0 and tracking 1; the edge
    // back lowers tracking to 0, so only app keeps low equal to index and pops both as one group.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> components;
    int next = 0;
    // A std::function, because the lambda has to call itself by name.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (const auto it = edges_.find(v); it != edges_.end()) {
            for (const auto& [w, _] : it->second) {
                if (!index.contains(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.contains(w)) {
                    // Only for folders still on the stack. One already popped belongs to a
                    // finished group, and its lower index would keep v from closing its own.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // v belongs to a group entered earlier and stays on the stack until that group's first
        // folder pops it.
        if (low[v] != index[v])
            return;
        std::vector<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.push_back(w);
        } while (w != v);
        // A folder alone in its group is in no cycle, as self-edges are never stored.
        if (component.size() > 1)
            components.push_back(component);
    };
    for (const auto& n : nodes)
        if (!index.contains(n))
            visit(n);

    std::vector<std::string> reports;
    for (auto& component : components) {
        // Sorted so that the report reads the same whichever folder was visited first.
        std::sort(component.begin(), component.end());
        std::string report = "cycle:";
        for (const auto& n : component)
            report += " " + n;
        const std::set<std::string> members(component.begin(), component.end());
        for (const auto& from : component) {
            // at() finds its key, since each member of a group of two or more has an outgoing
            // edge.
            for (const auto& [to, includes] : edges_.at(from)) {
                if (members.contains(to))
                    report += "\n  " + from + " -> " + to + ": " + std::to_string(includes.size())
                        + " include(s), e.g. " + includes.front();
            }
        }
        reports.push_back(report);
    }
    return reports;
}

} // namespace deze::architecture
