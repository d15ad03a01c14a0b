#pragma once
// The entry form's two animations on page 1: the flowers after a payslip has been mailed or
// filed (`virag1`) and the smileys at the reading of an employee when the firm-month holds the
// rehabilitation headcount (`hajmer`).
#include <string>
#include <vector>

#include "forms/form.h"

namespace dax::payroll {

// The picture places, left to right: the five flowers, then the five smileys.
inline const std::vector<std::string> k_flowers = {"imv1", "imv2", "imv3", "imv4", "imv5"};
inline const std::vector<std::string> k_smileys = {"Image1", "Image2", "Image3", "Image4",
                                                   "Image5"};
// How long each step of the smileys' blinking lasts.
inline constexpr int k_blink_ms = 100;

// All flowers hidden, then each shown in turn for 0.4 seconds, then all hidden again.
std::vector<forms::AnimationStep> virag1();
// Smileys 1 to 4 shown one after another (0.4, 0.6, 0.8, 1.0 seconds), ten times smiley 5
// and smiley 3 alone in turn, smiley 5 beside 3 for a second, then both hidden.
std::vector<forms::AnimationStep> hajmer();

// Whether `name` is one of the animations' picture places; its picture file (empty for
// another name).
bool is_animation_picture(const std::string& name);
std::string animation_picture_file(const std::string& name);

} // namespace dax::payroll
