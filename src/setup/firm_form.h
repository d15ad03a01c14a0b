#pragma once
// The firm form `ckrb`: keeps the firm records, creates a firm under a new code with its seed
// place codes, deletes a firm with everything that belongs to it, switches the employee
// numbering and sets the closing mark.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/forms/working_form.h"
#include "setup/kerc.h"

namespace dax::setup {

class Ckrb : public common::forms::WorkingForm {
public:
    enum class Mode {
        Browse,    // edits are buffered until OK or Mégsem
        NewCode,   // the code box asks for the new firm's code
        NewRecord, // the new firm is being filled in, on page 1 only
    };

    explicit Ckrb(const app::AppContext& app);

    // How the search button runs the firm finder (the program's runs it as a modal dialog).
    void set_finder(std::function<void(Kerc&, platform::ui::Ui&)> run) { finder_ = std::move(run); }

    common::forms::Form layout() const override;
    common::forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const common::forms::Value& v, platform::ui::Ui& ui) override;
    common::forms::BoxState state(const std::string& box) const override;
    std::vector<common::forms::Choice> choices(const std::string& box) const override;

    int grid_rows(const std::string& grid) const override;
    common::forms::Value grid_value(const std::string& grid, int row,
                                    const std::string& column) const override;
    int grid_current(const std::string& grid) const override;
    void grid_select(const std::string& grid, int row, platform::ui::Ui& ui) override;

    int current_page() const override { return page_; }
    void page_changed(int page, platform::ui::Ui& ui) override;
    void press(const std::string& button, platform::ui::Ui& ui) override;

    Mode mode() const { return mode_; }
    // The firm code shown (trimmed); empty while a new firm has no code yet.
    std::string current_code() const;

protected:
    bool start(platform::ui::Ui& ui) override;
    void moved(platform::ui::Ui& ui) override;

private:
    using Fields = std::map<std::string, common::forms::Value>;

    common::forms::Value field(const std::string& name) const;
    void set_field(const std::string& name, common::forms::Value v);
    bool is_field(const std::string& name) const;
    void go_current() const;
    void show_first();
    std::vector<std::int64_t> name_order() const;

    bool ok(platform::ui::Ui& ui);
    void cancel();
    void remove(platform::ui::Ui& ui);
    void find(platform::ui::Ui& ui);
    bool new_code(const std::string& typed, platform::ui::Ui& ui);
    void numbering(bool automatic, platform::ui::Ui& ui);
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
    std::function<void(Kerc&, platform::ui::Ui&)> finder_;
};

} // namespace dax::setup
