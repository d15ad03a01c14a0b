// The source tree reads bottom up: a layer or subsystem includes only those below it, and
// nothing outside a ui/ folder includes Qt.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

TEST(Layers, NoIncludeRunsUpward) {
    // Lowest layer first; the position is the rank, so a new folder has to be entered at its
    // place. A folder that is not listed is skipped both as includer and as target.
    const std::vector<std::string> order = {
        "core",         "platform",     "schema",   "forms",      "app",    "setup",   "employees",
        "timedata",     "engine",       "payslips", "payroll",    "casual", "returns", "accounting",
        "certificates", "declarations", "cards",    "statistics", "service"};
    std::map<std::string, std::size_t> rank;
    for (std::size_t i = 0; i < order.size(); ++i)
        rank[order[i]] = i;
    // Captures the path up to the first slash: "schema/catalogue.h" gives "schema", while <map>
    // has no slash and does not match.
    const std::regex include(R"re(^\s*#\s*include\s*[<"]([^/">]+)/)re");
    const std::regex qt(R"re(^\s*#\s*include\s*<Q)re");
    const fs::path src = fs::path(DAX_SOURCE_DIR) / "src";
    std::vector<std::string> faults;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file()) continue;
        const fs::path rel = fs::relative(e.path(), src);
        const std::string top = rel.begin()->string();
        const auto own = rank.find(top);
        // Leaving here also skips the Qt check for files outside the listed folders.
        if (own == rank.end()) continue;
        const bool in_ui = rel.string().find("/ui/") != std::string::npos;
        std::ifstream in(e.path());
        std::string line;
        while (std::getline(in, line)) {
            std::smatch m;
            if (std::regex_search(line, m, include)) {
                const auto to = rank.find(m[1].str());
                // Strictly greater, so includes within one folder pass. employees (6) may include
                // schema (2), but not engine (8).
                if (to != rank.end() && to->second > own->second)
                    faults.push_back(rel.string() + ": " + line);
            }
            if (!in_ui && std::regex_search(line, qt)) faults.push_back(rel.string() + ": " + line);
        }
    }
    // Comparing with an empty list prints every offending line in one run.
    EXPECT_EQ(faults, std::vector<std::string>{});
}

} // namespace
