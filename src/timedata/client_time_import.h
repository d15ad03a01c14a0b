#pragma once
// The client time-record import `varndax`: three semicolon-separated files of one client's
// time-recording system for a month, read in turn (I: absences, for the month check only; II:
// the day-by-day grid of worked days and absences; III: hours and allowances), the client's
// codes translated through the code map `vrnkod`, and booked into the working month as absence
// rows, the day, hour, holiday and sick-leave counters of the pay record and pay items.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "platform/sheet/delimited_reader.h"
#include "timedata/import_bookings.h"
#include "timedata/list_form.h"

namespace dax::timedata {

// A line of file II.
struct ClientDays {
    std::string azon, tnev, reszleg; // person number, name, department
    std::array<std::string, 31> days;
    std::string ftaz, mgj;             // the employee key found; "H": nothing to book
    std::vector<std::string> cut = {}; // the read fields cut to their width ("TNEV vágva ...")
    std::string fault = {}; // a read field that cannot be taken ("3. sor, TNEV: hibás bájt
                            // (0x98)"): the line books nothing and becomes an error row
};

// A line of file III.
struct ClientHours {
    std::string tnev, azon, kod, ora;
    std::vector<std::string> cut = {};
    std::string fault = {};
};

// One row of the code map.
struct ClientCode {
    std::int64_t recno = 0;
    std::string tipus, kod, megn, munkod; // kod and munkod trimmed
};
std::vector<ClientCode> client_codes(platform::store::Database& db);

// The files as the import takes them: each field cut to its column's width (a read field that
// lost characters is named in the line's `cut`, and the booking lists it as an error row); lines
// of files II and III whose person number is 0 dropped; of file I the first fields whose 5th
// character is a digit 1 to 9. A line with a read field that cannot be taken is kept in files II
// and III with its `fault`, and left out of file I.
std::vector<std::string> file_one(const std::vector<platform::sheet::DelimitedLine>& lines);
std::vector<ClientDays> file_two(const std::vector<platform::sheet::DelimitedLine>& lines);
std::vector<ClientHours> file_three(const std::vector<platform::sheet::DelimitedLine>& lines);

// The lines of file 1, 2 or 3 with a read field that cannot be taken, each as "3. sor, TNEV
// mező: " followed by the reader's words.
std::vector<std::string> unreadable_lines(int file,
                                          const std::vector<platform::sheet::DelimitedLine>& lines);

// The year-month "yyyymm" of file I's first line.
std::string file_one_month(const std::string& first_field);

// Sick leave, child-care allowance and sick pay across a weekend: one or two "[HV]" days
// between two days of the same absence become that absence.
std::array<std::string, 31> bridge_weekends(std::array<std::string, 31> days);

// "7:30" 7.5, "12:20" 12.33, "150:45" 150.75; no colon: 0.
Decimal ora100(std::string_view text);

// The daily hours of a new pay record: 40 weekly hours 7.67, others a fifth rounded to two
// decimals; without weekly hours 8.
Decimal client_daily_hours(Decimal hetiido);

struct ClientError {
    std::string tnev, azon, reszleg, hibaok;
};
struct ClientBooking {
    bool stopped = false; // a missing tie stopped it before anything was booked
    int counted = 0;
    std::vector<ClientError> errors;
};

inline constexpr const char* k_no_absence_ties =
    "A távollét kódok illesztése a helyi adatbázishoz\n nem történt meg. Pótolja és induljon újra!";
inline constexpr const char* k_no_allowance_ties =
    "A pótlék kódok illesztése a helyi adatbázishoz\n nem történt meg. Pótolja és induljon újra!";

// import1 over the lines of file II (their ftaz and mgj are filled in); each employee in one
// transaction. Throws setup::MonthLockedError before anything is booked when the month is closed.
ClientBooking book_client_days(platform::store::Database& db, const ImportMonth& m,
                               std::vector<ClientDays>& lines);
// potplus over the lines of file III.
ClientBooking book_client_hours(platform::store::Database& db, const ImportMonth& m,
                                const std::vector<ClientHours>& lines);

class ClientTimeImportForm : public ListForm {
public:
    static constexpr const char* k_form = "varndax";
    enum Page { Import, Allowances, Absences, Hours };

    explicit ClientTimeImportForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> grid_choices(const std::string& grid, int row,
                                            const std::string& column) const override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The steps behind the buttons.
    bool read_one(platform::prompt::Ui& ui);
    bool read_two(platform::prompt::Ui& ui);
    bool read_three(platform::prompt::Ui& ui);
    void import(platform::prompt::Ui& ui);
    void add_code(platform::prompt::Ui& ui); // the second entry box left
    void delete_code(platform::prompt::Ui& ui);

    int step() const { return step_; } // 0: file I next ... 3: "Ok"
    bool ok_visible() const;
    bool errors_visible() const { return errors_shown_; }
    bool entry_visible() const { return entry_; }
    std::string error_table() const;
    const std::vector<ClientCode>& page_codes() const { return page_rows_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void create_error_table();
    void write_errors(const std::vector<ClientError>& errors, const ImportMonth& m);
    void load_codes();
    std::string page_type() const;
    std::string page_grid() const;

    int page_ = Import;
    int step_ = 0;
    bool visited_after_three_ = false;
    bool errors_shown_ = false;
    bool entry_ = false;
    std::string new_kod_, new_megn_;
    std::vector<ClientDays> two_;
    std::vector<ClientHours> three_;
    std::vector<ClientCode> page_rows_;
    int code_row_ = -1;
};

} // namespace dax::timedata
