// The attendance sheet's own codes against the absence codes a new data directory is delivered
// with: each code that has a delivered absence of its meaning is tied to it already.
#include <gtest/gtest.h>

#include "forms_fixture.h"
#include "platform/sheet/xlsx_writer.h"
#include "timedata/absences.h"
#include "timedata/attendance_sheet_import.h"

namespace dax::timedata {
namespace {

using testing::FormData;
using Strings = std::vector<std::string>;

class DeliveredSheetCodes : public FormData {
protected:
    DeliveredSheetCodes() {
        kiss_ = add_employee("000001", "Kiss", {{"adosz", std::string("8123456789")}});
    }
    std::string workbook(const std::map<int, std::string>& days) {
        const auto path = work_.path() / "jelenlet.xlsx";
        std::vector<platform::sheet::SheetColumn> cols(k_sheet_columns);
        platform::sheet::XlsxWriter w(path, cols);
        platform::sheet::Row title(k_sheet_columns), month(k_sheet_columns),
            person(k_sheet_columns);
        title[0] = std::string("Év: 2017");
        month[0] = std::string("Hónap: 03");
        person[0] = std::string("Kiss Anna");
        person[k_sheet_tax_column] = std::string("8123456789");
        for (const auto& [d, t] : days)
            person[static_cast<std::size_t>(k_sheet_first_day + d - 1)] = t;
        for (const auto& r : {title, month, person})
            w.row(r);
        w.commit();
        return path.string();
    }
    std::string kiss_;
};

TEST_F(DeliveredSheetCodes, TheSheetsCodesAreBookedAsTheAbsencesOfTheirMeaning) {
    // March 2017: the 6th to the 10th and the 20th to the 24th are weekdays.
    const std::string path =
        workbook({{6, "AP"}, {7, "AP"}, {8, "TA"}, {9, "BE"}, {10, "IT"}, {20, "SZ"}, {21, "FN"}});
    AttendanceSheetImportForm f(app_);
    ASSERT_TRUE(f.open(ui_));
    ui_.answer_file(path);
    f.press("olvas", ui_);
    // Nothing to tie before the take-over.
    EXPECT_TRUE(f.list().empty()) << ::testing::PrintToString(f.list());
    f.press("c_ok", ui_);
    EXPECT_EQ(ui_.last_text(), "Új tétel=1");
    Strings booked;
    for (const AbsenceRow& a : month_absences(*db_, kiss_ + "201703"))
        booked.push_back(a.kod + " " + text::trim(a.megn) + " " + a.tol.str() + "-" + a.ig.str());
    EXPECT_EQ(booked, (Strings{"02 Betegszabadság 2017.03.09-2017.03.09",
                               "03 Szabadság 2017.03.20-2017.03.20",
                               "04 Tanulmányi szabadság 2017.03.08-2017.03.08",
                               "07 Fiz. nélküli szab. 2017.03.21-2017.03.21",
                               "08 Igazolatlan távollét 2017.03.10-2017.03.10",
                               "20 Apák szabadsága 2017.03.06-2017.03.07"}));
}

} // namespace
} // namespace dax::timedata
