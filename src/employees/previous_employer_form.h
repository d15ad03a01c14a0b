#pragma once
// The form `k2ev` ("Előző munkáltatótól hozott adóigazoló adatlap adatainak rögzítése"): the
// tax items an employee brings from the previous employer and the year-end corrections, as
// manual rows of the monthly tax-item table held until OK, and the previous employer's monthly
// family contribution allowance of this year's entrants, stored at once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "employees/dependants_list.h"
#include "forms/working_form.h"

namespace dax::employees {

class PreviousEmployerForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "k2ev";
    enum class Mode { Browse, Choose, Edit, Delete };
    enum Page { Sorok1, Sorok2, Elkulonult, Informaciok, CsaladiKedvezmeny };

    explicit PreviousEmployerForm(const forms::AppContext& app);
    void set_finder(FindEmployee f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    // The employee list: the current employee red and bold, leavers teal, employees calculated
    // in the working month on pale yellow.
    forms::CellStyle grid_style(const std::string& grid, int row,
                                const std::string& column) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const forms::Value& v, platform::prompt::Ui& ui) override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    Mode mode() const { return mode_; }
    const std::string& employee() const { return key_; }

    // A line of the row list (the work table K2W): month, kind, wage and advance tax.
    struct Line {
        std::string ho, th;
        Decimal ber, ado;
        std::int64_t recno = 0; // 0: the new row, not stored yet
    };
    const std::vector<Line>& lines() const { return lines_; }
    // The current line (-1: none).
    int current_line() const { return cur_; }

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    using Row = std::map<std::string, forms::Value, std::less<>>;

    void load();
    void choose_month(platform::prompt::Ui& ui);
    void modify(platform::prompt::Ui& ui);
    void remove(platform::prompt::Ui& ui);
    void ok();
    void cancel();
    void create_page(platform::prompt::Ui& ui);
    void delete_page(platform::prompt::Ui& ui);
    void read_csktaj();
    std::string year() const;
    bool browsing() const { return mode_ == Mode::Browse; }
    const Line* line() const;

    FirmEmployees list_;
    std::string key_;
    std::vector<Line> lines_;
    int cur_ = -1;
    Mode mode_ = Mode::Browse;
    Row edit_;                       // the row being entered or modified
    std::optional<std::string> new_; // the key + kind of a new row waiting for OK
    int page_ = Sorok1;
    int chooser_month_ = 0;
    bool chooser_torthavi_ = false;
    std::vector<std::int64_t> csktaj_;
    int csk_cur_ = -1;
    FindEmployee finder_;
};

} // namespace dax::employees
