#pragma once
// The net-wage-preservation check `nettohb` ("Nettó bér megőrzésének probémája (Minden
// cégre)"): a modal tool without a menu entry that checks, each time it becomes active, the pay
// records of every firm the user may choose, and prints the suspect ones.
#include <string>

#include "timedata/list_form.h"

namespace dax::timedata {

class NetWageCheckForm : public ListForm {
public:
    static constexpr const char* k_form = "nettohb";

    explicit NetWageCheckForm(const forms::AppContext& app);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    forms::BoxState state(const std::string& box) const override;
    void activated(platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // What the window returns to a caller waiting for it: "Hiba" when the list has rows.
    const std::string& result() const { return result_; }
    long rows() const { return rows_; }

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    void check(platform::prompt::Ui& ui);

    std::string message_;
    std::string result_;
    long rows_ = 0;
};

} // namespace dax::timedata
