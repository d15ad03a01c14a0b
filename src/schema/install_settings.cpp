#include "schema/install_settings.h"

#include <fstream>

#include "core/text.h"
#include "schema/delivered.h"

namespace dax::schema {

InstallSettings InstallSettings::load(const std::filesystem::path& file) {
    InstallSettings s;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string t = text::trim(line);
        if (t.empty() || t[0] == '#') continue;
        auto eq = t.find('=');
        if (eq == std::string::npos) continue;
        s.values_[text::trim(t.substr(0, eq))] = text::trim(t.substr(eq + 1));
    }
    return s;
}

InstallSettings InstallSettings::installed() {
    return load(delivered_dir() / "install.ini");
}

std::string InstallSettings::get(const std::string& key, const std::string& fallback) const {
    auto it = values_.find(key);
    return it == values_.end() ? fallback : it->second;
}

} // namespace dax::schema
