#pragma once
// The numeric conventions of a Hungarian desktop for the C library, as the desktop program has
// them: the toolkit takes the user's locale at start, so printf and strtod write and read a
// decimal comma. The locale is built from the system's definitions into a folder of the test's
// own (localedef of the C library, definitions of the `locales` package), so that the test
// does not depend on which locales the machine has generated.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <string>

#include "platform/os/run_program.h"
#include "support/temp_dir.h"

namespace dax::testing {

class HungarianNumbers {
public:
    HungarianNumbers() {
        const auto built = platform::os::run_program(
            "/usr/bin/localedef", {"/usr/bin/localedef", "-i", "hu_HU", "-f", "UTF-8",
                                   (dir_.path() / "hu_HU.UTF-8").string()});
        if (!built.started || built.exit_status != 0) {
            ADD_FAILURE() << "localedef cannot build hu_HU.UTF-8 (" << built.reason
                          << "): scripts/install-deps installs the locales package";
            return;
        }
        setenv("LOCPATH", dir_.path().c_str(), 1);
        active_ = std::setlocale(LC_NUMERIC, "hu_HU.UTF-8") != nullptr &&
                  std::string(std::localeconv()->decimal_point) == ",";
        EXPECT_TRUE(active_) << "the Hungarian locale does not take effect";
    }
    ~HungarianNumbers() {
        std::setlocale(LC_NUMERIC, "C");
        unsetenv("LOCPATH");
    }
    HungarianNumbers(const HungarianNumbers&) = delete;
    HungarianNumbers& operator=(const HungarianNumbers&) = delete;

    bool active() const { return active_; }

private:
    TempDir dir_{"locale"};
    bool active_ = false;
};

} // namespace dax::testing
