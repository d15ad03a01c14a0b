#pragma once
// The monthly entry form `rog` ("Adatok rögzitése,számfejtés"): one employee's month at a
// time — its frame (pages, employee grid, browsing and entry states), the month lock, the new
// month record with carry-over and averages, and the days and hours of the month. The month's
// pay record, tax-item records, settings, pay items and deductions are held in buffers until
// save or calculation stores them (guarded by the month lock) or cancel drops them; absences,
// averages and the employee's own marks are written at once.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "forms/row_buffer.h"
#include "forms/working_form.h"
#include "payroll/averages.h"
#include "payroll/month_checks.h"
#include "payroll/month_days.h"
#include "payroll/payslip_handover.h"

namespace dax::payroll {

inline constexpr const char* k_entry_no_firm = "Nincs kiválasztott cég erre a munkahelyre";
inline constexpr const char* k_no_pay_record = "Új havi béradatot még nem hozott létre";

// The mark of a row of the employee grid.
struct GridMark {
    bool current = false;    // red (255,0,0), bold
    bool leaver = false;     // dark cyan (0,128,128)
    bool calculated = false; // light yellow background (238,239,201)
    bool struck = false;     // "M": struck through
};

class MonthPage;

class EntryForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "rog";
    using DialogRunner = std::function<void(forms::FormModel&, platform::prompt::Ui&)>;
    using Finder = std::function<void(platform::store::Cursor& fotorzs, const std::string& cazon,
                                      platform::prompt::Ui&)>;

    // The pages, 0-based.
    enum Page { Alapadatok, Tavollet, Jogcimek, Levonas, TavollertiDij, k_pages };
    // The form's states: browsing, or entry on one of pages 1 to 4.
    enum class Mode { Browse, Entry };

    explicit EntryForm(const forms::AppContext& app);
    ~EntryForm() override;

    void set_dialog_runner(DialogRunner r) { run_dialog_ = std::move(r); }
    void set_finder(Finder f) { finder_ = std::move(f); }
    // The payslip's preview, mail and cloud buttons and the mail log's export.
    void set_handover(HandoverSetup s) { handover_ = std::move(s); }
    std::vector<forms::MenuEntry> context_menu(const std::string& box) const override;
    void context_menu_chosen(const std::string& box, const std::string& entry,
                             platform::prompt::Ui& ui) override;

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void grid_entered(const std::string& grid, int row, const std::string& column,
                      platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // What the view and the tests read.
    GridMark grid_mark(int row) const;
    bool frame_disabled() const { return frame_disabled_; }
    bool mid_month() const { return mid_month_; }
    Mode mode() const { return mode_; }
    // 0: nothing; 1: "Rehab!" with the animation; 2: "Rehab!" with the fifth picture.
    int rehab() const { return rehab_; }
    // The box that last got the focus ("" none): "besber1", "c_ok", "napiora"; the view takes
    // each move through take_focus().
    const std::string& focus() const { return focus_; }
    bool has_pay_record() const;
    const std::string& employee() const { return employee_; }
    // The buffers of the month (for the tests and the pages of the other steps).
    forms::RowBuffer& buffer(const std::string& table);
    // The employee key followed by the working month: the key of the month's rows.
    std::string month_key() const;
    // Page 2: the yearly day map of the employee's tax number (tapevup1), and whether it is shown
    // instead of the absence grid, with the caption of the button beside the grids.
    void tapevup1(platform::prompt::Ui& ui);
    bool day_map_shown() const;
    std::string day_map_caption() const;
    // Page 4: the new row of a deduction code ("12", " 5", "99") (levonup1); the buffer row that
    // the page displays (-1 none); the page's part of Ok (the displayed row's checks, or its
    // deletion with the renumbering of its code, then the store of the deductions): false when
    // the month's save must stop; Mégsem of the page: the displayed row's changes dropped.
    void levonup1(const std::string& kod, platform::prompt::Ui& ui);
    int displayed_deduction() const;
    bool deduction_page_ok(platform::prompt::Ui& ui);
    void drop_displayed_deduction();

    // The steps that the other pages' buttons call.
    void read_month(platform::prompt::Ui& ui);     // olvas
    void browse();                                 // normal1
    void enter(int page);                          // tilt1
    void days_and_hours(platform::prompt::Ui& ui); // napora1
    void recount_days();                           // napora1 without moving the focus
    bool save(platform::prompt::Ui& ui);
    void cancel();
    // B_start: calculates the shown employee's month; true when it was stored and marked.
    bool calculate(platform::prompt::Ui& ui);
    // The payslip button, disabled while a calculation runs.
    bool payslip_enabled() const { return payslip_enabled_; }
    // Töröl of the active page; on page 1 the whole month, held until Ok or Mégsem.
    void remove(platform::prompt::Ui& ui);
    // "T" while a month deletion waits for Ok or Mégsem (`mtr`).
    const std::string& mtr() const { return mtr_; }
    bool deleting_month() const { return mtr_ == "T"; }
    // The month's records as the form holds them, for the checks.
    MonthRecords held() const;
    // Runs one of the form's dialogs by its name over the current employee's month: "rog3" the
    // work schedule, "rog1" the severance months (held with the month), "arfkr" the EUR rates.
    // False for another name or without the dialog runner.
    bool open_dialog(const std::string& form, platform::prompt::Ui& ui);

protected:
    std::string no_firm_text() const override { return k_entry_no_firm; }
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    bool mid_month_question(platform::prompt::Ui& ui); // hokoz1
    void activate_first_page(platform::prompt::Ui& ui);
    void new_month(platform::prompt::Ui& ui);
    void carry_deductions_over(platform::prompt::Ui& ui);
    void collect_averages(platform::prompt::Ui& ui);
    // The firm's settings of the collection, with its time sheets; none when they cannot be read.
    std::optional<AverageSettings> average_settings(platform::prompt::Ui& ui) const;
    void recollect_averages(platform::prompt::Ui& ui);
    void load_people();
    void count_rehab();
    void after_move(platform::prompt::Ui& ui);
    void focus_on(const std::string& name); // remembered in focus_ and sent to the view
    std::string prev_key() const;
    // The month page that owns a box, grid or button (nullptr: the frame's own or page 5's).
    MonthPage* page_of(const std::string& name) const;
    int page_index_of(const std::string& name) const; // -1: none of the pages
    void delete_on_page(platform::prompt::Ui& ui);
    int pay_row() const; // -1 without the month's pay record
    std::string ceg_str(const char* field) const;
    bool kkonst_logical(const char* field) const;
    bool firm_multiplies() const; // ceg.atszoroz
    std::string kkonst_str(const char* field) const;
    struct Average;
    std::vector<Average> averages() const;
    // Saving and deleting the month (month_save.cpp).
    void month_state(const std::string& box, forms::BoxState& s) const;
    bool month_button_allowed(const std::string& button) const;
    void delete_month(platform::prompt::Ui& ui);
    std::vector<forms::RowBuffer*> month_tables();
    bool store_month_deletion(platform::prompt::Ui& ui);
    void end_month_deletion();

    struct Person {
        std::int64_t recno;
        std::string azon, tnev, szamfejt;
        bool leaver;
    };
    std::optional<platform::store::Cursor> fotorzs_;
    std::vector<Person> people_;
    std::map<std::string, forms::RowBuffer> buffers_;
    std::optional<forms::RowBuffer> levonas_prev_, potlek_prev_;
    std::string employee_; // the employee whose month is shown (15 characters)
    std::int64_t current_recno_ = 0;
    int page_ = Alapadatok;
    Mode mode_ = Mode::Browse;
    int entry_page_ = -1;
    bool started_ = false; // the start has passed: the context row is open
    bool frame_disabled_ = false;
    bool mid_month_ = false;
    bool payslip_enabled_ = true;
    int rehab_ = 0;
    std::string focus_;
    std::string caption_ = "Adatok rögzitése,számfejtés";
    std::vector<int> sundays_; // the Sunday grid while it is shown
    bool sundays_shown_ = false;
    DialogRunner run_dialog_;
    Finder finder_;
    HandoverSetup handover_;
    std::vector<std::unique_ptr<MonthPage>> pages_; // pages 1 to 4
    mutable std::map<std::string, int> owner_;      // name -> page, filled from the layout

    friend class BasicPage;
    friend class AbsencePage;
    friend class ItemsPage;
    friend class DeductionsPage;
    std::string mtr_;
    bool check_failed_ = false; // page 2's data check failed: Mégsem off, Töröl on
    bool frame_before_deletion_ = false;
    std::optional<forms::RowBuffer> tavol_deleted_, cimlet_deleted_; // held by a month deletion
};

// `rog2` "A hóközi kifizetés levonás kódja": the deduction code of mid-month payments, written
// into `kkonst.hokozi` at once.
class MidMonthCodeDialog : public forms::FormModel {
public:
    static constexpr const char* k_form = "rog2";
    explicit MidMonthCodeDialog(platform::store::Database& db);
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    std::vector<forms::Choice> choices(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

private:
    platform::store::Database& db_;
    std::vector<forms::Choice> codes_;
};

} // namespace dax::payroll
