#pragma once
// The working-time frame balance `mrlis`: for the employees whose frame is N months long, every
// month of the frame ending with month M: statutory hours beside the hours accounted for, in the
// work table "W" + workstation id + "FKK", printed as report `mrlis`.
#include <optional>
#include <string>
#include <string_view>

#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::timedata {

// A spinner value typed by hand: above 12 "Max 12 lehet", below 1 "Min 1 lehet" ("HIBA"); the
// value kept.
int frame_spinner(int value, platform::prompt::Ui& ui);

// Why month M and frame N cannot be listed, shown as "HIBA"; nullopt when they can.
std::optional<std::string> frame_error(int m, int n);

enum class FrameGrouping { CostPlace, CollectionPlace, Name }; // Name groups as CollectionPlace

struct FrameRequest {
    std::string workstation;
    std::string cazon; // 3 characters
    int year = 2017;
    int m = 0, n = 0;
    FrameGrouping grouping = FrameGrouping::CostPlace;
};

// The FKK table's name and field list (tag k_mez: k_mez + neviaz).
std::string frame_table(std::string_view workstation);

// Builds the work table (frame_error must have passed); returns the rows written.
long build_frame_balance(platform::store::Database& db, const FrameRequest& r,
                         platform::prompt::Ui& ui);

} // namespace dax::timedata
