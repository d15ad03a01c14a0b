#pragma once
// The month chooser of the lists and forms that work on one month of the working year.
#include <string>
#include <string_view>

#include "core/date.h"
#include "platform/store/database.h"

namespace dax::timedata {

// The month spinner "Hónap": the first and last month of the year of `evho` in which the firm
// has pay records (`ber` tag `datum`); it starts on the month of the working date when that lies
// between them, else on the last. All 0 for a year without records.
class MonthSpinner {
public:
    void load(platform::store::Database& db, std::string_view cazon, std::string_view evho,
              const Date& today);
    int low() const { return low_; }
    int high() const { return high_; }
    int value() const { return value_; }
    // A further month (1 to 12) in which the firm has other data widens the bounds; place()
    // then sets the value again.
    void include(int month);
    // The value: the month of the working date when it lies between the bounds, else the last.
    void place(const Date& today);
    // A typed or stepped value is held within the bounds.
    void set(int month);
    // The listed month key: the year of the working month and the month as two digits
    // ("201703"); empty while the value is 0.
    std::string key() const;

private:
    std::string year_;
    int low_ = 0, high_ = 0, value_ = 0;
};

} // namespace dax::timedata
