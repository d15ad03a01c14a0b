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

#include "independent_reader.h"
#include "support/temp_dir.h"

namespace dax::interop {

class HungarianNumbers {
public:
    HungarianNumbers() {
        const auto built = run_capture(
            {"localedef", "-i", "hu_HU", "-f", "UTF-8", (dir_.path() / "hu_HU.UTF-8").string()});
        if (!built.ok) return;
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
    dax::testing::TempDir dir_;
    bool active_ = false;
};

} // namespace dax::interop
