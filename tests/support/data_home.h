#pragma once
// Points XDG_DATA_HOME at a temporary folder for the life of the object, so that whatever a
// test moves to the desktop's trash lands there.
#include <cstdlib>
#include <optional>
#include <string>

#include "support/temp_dir.h"

namespace dax::testing {

class ScopedDataHome {
public:
    ScopedDataHome() {
        if (const char* x = std::getenv("XDG_DATA_HOME")) saved_ = x;
        setenv("XDG_DATA_HOME", dir_.path().c_str(), 1);
    }
    ~ScopedDataHome() {
        if (saved_)
            setenv("XDG_DATA_HOME", saved_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }
    ScopedDataHome(const ScopedDataHome&) = delete;
    ScopedDataHome& operator=(const ScopedDataHome&) = delete;
    std::filesystem::path trash() const { return dir_.path() / "Trash"; }

private:
    TempDir dir_{"share"};
    std::optional<std::string> saved_;
};

} // namespace dax::testing
