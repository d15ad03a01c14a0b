#pragma once
// The fringe-benefit card ("Szja tv. 71 § szerinti béren kívüli juttatások"): every fringe
// benefit paid in the year, a line per benefit slot of a pay record, with the employee's yearly
// frames prorated to the days employed, the income tax and health contributions on it, and the
// health-contribution base that leaving adds, written as the work table "BKJ".
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/decimal.h"
#include "payslips/monthly_list.h"
#include "platform/store/database.h"
#include "platform/store/table_def.h"

namespace dax::cards {

// The work table "W" + workstation + "BKJ", tag `rmez`.
platform::store::TableDef fringe_benefit_card_table(const std::string& name);

// The employee's two yearly frames, prorated to the days employed in `year` and rounded: the
// frame of fringe benefits (450 000 Ft with `tjutkeret` 1, else 200 000 Ft) and of cash
// benefits (100 000 Ft).
struct RoundedFrames {
    Decimal keret, keret1;
};
RoundedFrames card_frames(int year, Decimal tjutkeret, Date belep, Date kilepdat);

// The tax and contributions of one benefit line.
struct BenefitCharges {
    Decimal fta, fteho, ft10eho;
};
// `ft` the benefit, `eho27` its excess part, `eho10` its favoured part; `k19` the social
// contribution tax rate.
BenefitCharges benefit_charges(Decimal ft, Decimal eho27, Decimal eho10, Decimal k19);

struct FringeBenefitRun {
    std::string cazon;
    int year = 0;
    bool by_key = false; // the order "Azonositó": `rmez` is the employee key alone
    Decimal tjutkeret, k19;
    payslips::FirmLines firm;
};

// The run: the lines of `employees` (record numbers of `fotorzs`, in the range's order) written
// as the work table `name` in one transaction. Returns the number of lines.
long build_fringe_benefit_cards(platform::store::Database& db, const FringeBenefitRun& run,
                                const std::string& name, const std::vector<std::int64_t>& employees,
                                const std::function<void(const std::string&)>& progress = {});

} // namespace dax::cards
