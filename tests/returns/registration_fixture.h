/*
 * Extends the firm-month test data with what a registration return reads. The constructor
 * completes the firm's record, adds three absence codes and creates the return folder, so a test
 * can begin with hire. The key that hire returns is what absence needs, and record finds the
 * firm's row for a TAJ number in oepex afterwards. The methods all work on the database opened by
 * the base class, and map fills code tables in the same way.
 */
#pragma once
// A firm ready for the registration returns: its record complete as the tax authority wants it,
// absence codes of each insurance meaning, numbered employees with their supplementary rows,
// occupation history and latest month, and a return folder of its own.
#include <filesystem>
#include <string>
#include <vector>

#include "core/date.h"
#include "core/text.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::testing {

// Defaults let a test name just the fields that matter to it. An empty kilepdat means that the
// employee has not left.
struct Hire {
    std::string taj;
    std::string dnev, dnev1;
    Date belep;
    Date kilepdat = {};
    std::string oepjog = "1101";
    long hours = 40;     // the latest month's weekly hours
    long tstb_hours = 0; // the supplementary record's weekly hours
    // Stored in the later of the two occupation rows, together with rfeor.
    std::string feor = "2511";
    std::string rfeor = "2131";
    std::string titul = {};
};

class RegistrationData : public FirmMonthData {
protected:
    using Value = platform::store::Value;

    RegistrationData() {
        platform::store::Cursor ceg = db_->cursor("ceg");
        // The order is set before the seek, and the seek comes before the replaces, because these
        // write into the row the cursor stands on.
        ceg.set_order("cazon");
        ceg.seek_exact("ABC");
        ceg.replace("ktjell", "utca");
        ceg.replace("hazsz", "1");
        ceg.replace("alair", "Kiss Anna");
        // Sickness suspends the insurance, unpaid leave is reported without, holiday is neither.
        add("tvok", {{"kod", std::string("BE")},
                     {"megn", std::string("Betegség")},
                     {"oepell", Decimal(2)}});
        add("tvok", {{"kod", std::string("FN")},
                     {"megn", std::string("Fiz.nélküli")},
                     {"oepell", Decimal(3)}});
        add("tvok", {{"kod", std::string("SZ")},
                     {"megn", std::string("Szabadság")},
                     {"oepell", Decimal(1)}});
        std::filesystem::create_directories(folder());
    }

    std::filesystem::path folder() const { return work_.path() / "abev"; }

    // The employee's key.
    std::string hire(const Hire& h) {
        // The numbered employee and his rows in tstb, tfeor and tkieg form one transaction, so
        // commit has to stay the last step before the key is returned.
        platform::store::Transaction tx(*db_);
        // nevind is the two names joined without a space, in upper case. The tax number is the
        // same for each hire, so people can be told apart by TAJ number or key, not by it.
        const std::string azon = add_numbered_employee(*db_, "ABC",
                                                       {{"taj", h.taj},
                                                        {"titul", h.titul},
                                                        {"dnev", h.dnev},
                                                        {"dnev1", h.dnev1},
                                                        {"nevind", text::upper(h.dnev + h.dnev1)},
                                                        {"adosz", std::string("8123456789")},
                                                        {"belep", h.belep},
                                                        {"kilepdat", h.kilepdat},
                                                        {"neme", Decimal(1)}});
        add("tstb", {{"azon", azon},
                     {"oepjog", h.oepjog},
                     {"hetiido", Decimal(h.tstb_hours)},
                     {"allamp", std::string("HU")}});
        // An entry on 1 May gives 9999 on that day and the real number on 2 May, so code that
        // takes the first occupation row instead of the latest is caught.
        add("tfeor", {{"azon", azon}, {"datum", h.belep}, {"feorsz", std::string("9999")}});
        add("tfeor", {{"azon", azon},
                      {"datum", h.belep.add_days(1)},
                      {"feorsz", h.feor},
                      {"rfeor", h.rfeor}});
        // The older month has a fixed 20 hours, different from the default 40 of the newer month,
        // to show which month was read.
        add("tkieg", {{"azon", azon + "201704"},
                      {"datum", std::string("201704")},
                      {"hetiido", Decimal(20)}});
        add("tkieg", {{"azon", azon + "201705"},
                      {"datum", std::string("201705")},
                      {"hetiido", Decimal(h.hours)}});
        tx.commit();
        return azon;
    }
    void absence(const std::string& azon, const std::string& kod, Date tol, Date ig) {
        // The row is filed under the month in which the absence starts: 28 April to 3 May goes to
        // 201704 alone.
        const std::string evho = tol.dtos().substr(0, 6);
        add("tavol", {{"azon", azon + evho}, {"kod", kod}, {"tol", tol}, {"ig", ig}});
    }
    // The firm's registration record of a TAJ number, positioned (eof when none).
    platform::store::Cursor record(const std::string& taj, const std::string& cazon = "ABC") {
        platform::store::Cursor c = db_->cursor("oepex");
        c.set_order("taj");
        // The index key has fixed widths, three characters for the firm and nine for the number,
        // so shorter values are filled with blanks: "AB" becomes "AB ".
        c.seek_exact(text::pad_right(cazon, 3) + text::pad_right(taj, 9));
        return c;
    }
    void map(const std::string& table, const std::vector<std::vector<std::string>>& rows) {
        for (const auto& r : rows) {
            // Each row must hold at least three strings, the second of them numeric.
            Fields f = {{"kod", r[0]}, {"sorsz", Decimal::parse(r[1])}, {"megn", r[2]}};
            // The optional fourth value is text in `jel` for omksor and a number in `tart` for the
            // other tables.
            if (r.size() > 3)
                f.push_back({table == "omksor" ? "jel" : "tart",
                             table == "omksor" ? Value(r[3]) : Value(Decimal::parse(r[3]))});
            add(table, f);
        }
    }
};

} // namespace dax::testing
