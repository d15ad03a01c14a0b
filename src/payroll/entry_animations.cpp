/*
 * Builds the step lists of the two animations and maps picture places to their files. A step names
 * the pictures to show, those to hide and how long it lasts in milliseconds; what it does not name
 * stays as it was.
 */
#include "payroll/entry_animations.h"

#include <algorithm>

#include "schema/delivered.h"

namespace dax::payroll {

using forms::AnimationStep;

std::vector<AnimationStep> virag1() {
    std::vector<AnimationStep> steps{{{}, k_flowers, 0}};
    for (const auto& f : k_flowers)
        steps.push_back({{f}, {}, 400});
    steps.push_back({{}, k_flowers, 0});
    return steps;
}

std::vector<AnimationStep> hajmer() {
    const auto& s = k_smileys;
    std::vector<AnimationStep> steps{{{s[0]}, {s[1], s[2], s[3], s[4]}, 400},
                                     {{s[1]}, {}, 600},
                                     {{s[2]}, {}, 800},
                                     {{s[3]}, {}, 1000}};
    for (int i = 0; i < 10; ++i) {
        steps.push_back({{s[4]}, {}, k_blink_ms});
        // Hides smileys 1, 2 and 4 too, which are still visible in the first round; ten rounds
        // take two seconds.
        steps.push_back({{s[2]}, {s[0], s[1], s[3], s[4]}, k_blink_ms});
    }
    steps.push_back({{s[4]}, {}, 1000});
    steps.push_back({{}, {s[2], s[4]}, 0});
    return steps;
}

bool is_animation_picture(const std::string& name) {
    return std::find(k_flowers.begin(), k_flowers.end(), name) != k_flowers.end() ||
           std::find(k_smileys.begin(), k_smileys.end(), name) != k_smileys.end();
}

std::string animation_picture_file(const std::string& name) {
    const auto in = [&](const std::vector<std::string>& names) {
        // A name that is not found gives the list's size, 5, so "Image3" fails the flower test and
        // becomes "mosoly3.png".
        return static_cast<int>(std::find(names.begin(), names.end(), name) - names.begin());
    };
    const std::string file =
        in(k_flowers) < 5   ? "virag" + std::to_string(in(k_flowers) + 1) + ".png"
        : in(k_smileys) < 5 ? "mosoly" + std::to_string(in(k_smileys) + 1) + ".png"
                            : std::string();
    return file.empty() ? file : (schema::delivered_dir() / "pictures" / file).string();
}

} // namespace dax::payroll
