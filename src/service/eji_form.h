#pragma once
// The EJI takeover form `eji` ("EJI adatok átvétele excel táblánól"): the personal and the
// royalty import of the workstation's firm, each run reading one workbook, and the result
// workbooks of the accepted and rejected rows of every run since the form opened.
#include <array>
#include <functional>
#include <string>

#include "service/eji_import.h"
#include "timedata/list_form.h"

namespace dax::service {

class EjiForm : public timedata::ListForm {
public:
    static constexpr const char* k_form = "eji";
    using Clock = std::function<Date()>;

    // `clock` gives the computer's date that the result rows carry.
    explicit EjiForm(const forms::AppContext& app, Clock clock = Date::today);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::BoxState state(const std::string& box) const override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The name boxes: personal accepted, personal rejected, royalty accepted, royalty rejected.
    static constexpr std::array<const char*, 4> k_name_boxes = {"szemok", "szemh", "jogdok",
                                                                "jogdh"};

protected:
    bool start(platform::prompt::Ui& ui) override;

private:
    enum class Kind { Personal, Royalty };
    void run(Kind kind, platform::prompt::Ui& ui);
    void write_workbooks(platform::prompt::Ui& ui);
    void list_recalculations(const std::vector<std::string>& lines, platform::prompt::Ui& ui);
    EjiRun run_context() const;

    Clock clock_;
    std::array<std::string, 4> names_;
    std::array<bool, 4> named_{};
};

} // namespace dax::service
