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

#include "common/forms/working_form.h"
#include "employees/eltkr_list.h"

namespace dax::employees {

class K2ev : public common::forms::WorkingForm {
public:
    enum class Mode { Browse, Choose, Edit, Delete };
    enum Page { Sorok1, Sorok2, Elkulonult, Informaciok, CsaladiKedvezmeny };

    explicit K2ev(const app::AppContext& app);
    void set_finder(EmployeeFinder f) { finder_ = std::move(f); }

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;
    int grid_rows(const std::string& grid) const override;
    common::forms::Value grid_value(const std::string& grid, int row,
                                    const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::ui::Ui& ui) override;
    bool grid_edit(const std::string& grid, int row, const std::string& column,
                   const common::forms::Value& v, platform::ui::Ui& ui) override;
    int current_page() const override { return page_; }
    void page_changed(int page, platform::ui::Ui& ui) override;
    void press(const std::string& button, platform::ui::Ui& ui) override;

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
    bool start(platform::ui::Ui& ui) override;
    void moved(platform::ui::Ui& ui) override;

private:
    using Row = std::map<std::string, common::forms::Value, std::less<>>;

    void load();
    void choose_month(platform::ui::Ui& ui);
    void modify(platform::ui::Ui& ui);
    void remove(platform::ui::Ui& ui);
    void ok();
    void cancel();
    void create_page(platform::ui::Ui& ui);
    void delete_page(platform::ui::Ui& ui);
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
    EmployeeFinder finder_;
};

} // namespace dax::employees
