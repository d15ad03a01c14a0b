#pragma once
// The firm form `ckrb` ("Cégadatok karbantatása"): keeps the firm records, creates a firm under a
// new code with its seed place codes, deletes a firm with everything that belongs to it, switches
// the employee numbering and sets the closing mark.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "forms/working_form.h"
#include "setup/firm_finder.h"

namespace dax::setup {

class FirmForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "ckrb";
    enum class Mode {
        Browse,    // edits are buffered until OK or Mégsem
        NewCode,   // the code box asks for the new firm's code
        NewRecord, // the new firm is being filled in, on page 1 only
    };

    explicit FirmForm(const forms::AppContext& app);

    // How the search button runs the firm finder (the program's runs it as a modal dialog).
    void set_finder(std::function<void(FirmFinder&, platform::prompt::Ui&)> run) {
        finder_ = std::move(run);
    }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    std::vector<forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;

    int current_page() const override { return page_; }
    // Outside browsing only the first page may be shown.
    bool page_enabled(int page) const override { return mode_ == Mode::Browse || page == 0; }
    void page_changed(int page, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    Mode mode() const { return mode_; }
    // The firm code shown (trimmed); empty while a new firm has no code yet.
    std::string current_code() const;

protected:
    bool start(platform::prompt::Ui& ui) override;
    void moved(platform::prompt::Ui& ui) override;

private:
    using Fields = std::map<std::string, forms::Value>;

    forms::Value field(const std::string& name) const;
    void set_field(const std::string& name, forms::Value v);
    bool is_field(const std::string& name) const;
    void go_current() const;
    void show_first();
    std::vector<std::int64_t> name_order() const;

    bool ok(platform::prompt::Ui& ui);
    void cancel();
    void remove(platform::prompt::Ui& ui);
    void find(platform::prompt::Ui& ui);
    bool new_code(const std::string& typed, platform::prompt::Ui& ui);
    void numbering(bool automatic, platform::prompt::Ui& ui);
    void closing(bool marked);
    std::vector<std::string> refusals(const Fields& pending, std::int64_t recno) const;

    mutable std::optional<platform::store::Cursor> ceg_; // in name order; moved by the record strip
    Mode mode_ = Mode::Browse;
    // Buffered edits per firm record; record 0 is the new firm not stored yet.
    std::map<std::int64_t, Fields> pending_;
    std::int64_t current_ = 0;
    std::int64_t before_new_ = 0;
    std::string code_box_;
    int page_ = 0;
    std::function<void(FirmFinder&, platform::prompt::Ui&)> finder_;
};

} // namespace dax::setup
