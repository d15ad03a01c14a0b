// The tools that need the data directory alone, started from the special-tasks form's tool list
// through the program's own openers: the form lets go of its store for the tool's run and takes
// it back afterwards.
#include <gtest/gtest.h>

#include <functional>

#include "app/form_registry.h"
#include "app/ui/register_forms.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/dbf/dbf.h"
#include "platform/store/errors.h"
#include "service/service_tasks_form.h"
#include "service/ui/register_service_forms.h"
#include "support/logged_in.h"
#include "support/temp_dir.h"
#include "timedata/ui/register_timedata_forms.h"

namespace dax::service {
namespace {

namespace fs = std::filesystem;
namespace store = platform::store;
namespace dbf = platform::store::dbf;

// A client's data directory of one firm, its staff table beside it, and an old data folder with
// the dependants' table.
class ExclusiveTools : public ::testing::Test {
protected:
    ExclusiveTools() {
        auto db = testing::open_new_data_dir(app_, data_.path(), work_.path());
        testing::append_row(*db, "hvez",
                            {{"gep", std::string("GEP1")},
                             {"cazon", std::string("RUX")},
                             {"today", Date(2017, 5, 15)},
                             {"evho", std::string("201705")}});
        testing::append_row(*db, "ceg",
                            {{"cazon", std::string("RUX")}, {"nev", std::string("Rux Kft.")}});
        std::vector<store::FieldDef> staff;
        for (char c = 'a'; c <= 'k'; ++c)
            staff.push_back(store::C(std::string(1, c), 40));
        std::vector<store::Value> heading, kiss;
        for (char c = 'A'; c <= 'K'; ++c)
            heading.emplace_back(std::string(1, c));
        for (const char* v : {"4121", "Könyvelő", "xT", "12", "", "123456788", "150000 Ft",
                              "2017.03.01", "", "8123456789", "Kiss Anna"})
            kiss.emplace_back(std::string(v));
        dbf::write(data_.path() / "rux.dbf", staff, {heading, kiss});
        std::vector<store::FieldDef> slots = {store::C("cazon", 3), store::C("azon", 12)};
        std::vector<store::Value> dependant = {std::string("RUX"), std::string("000001")};
        for (int s = 1; s <= 6; ++s) {
            slots.push_back(store::C("eltnev" + std::to_string(s), 30));
            dependant.emplace_back(std::string(s == 1 ? "Kiss Péter" : ""));
        }
        for (int s = 1; s <= 6; ++s) {
            slots.push_back(store::D("eltszul" + std::to_string(s)));
            dependant.emplace_back(s == 1 ? Date(2012, 4, 2) : Date());
        }
        dbf::write(old_.path() / "TSTB.DBF", slots, {dependant});
        app::ui::register_app_forms(registry_);
        service::ui::register_service_forms(registry_);
        timedata::ui::register_timedata_forms(registry_);
    }

    // The special-tasks form with the tools of the program's list, opened as the registry's
    // opener of the form opens them.
    std::unique_ptr<ServiceTasksForm> form() {
        std::vector<Tool> tools;
        for (const std::string& t : registry_.tools())
            tools.push_back({t, t});
        auto f = std::make_unique<ServiceTasksForm>(
            app_, ServiceCodes{}, tools, [this](const std::string& form, platform::prompt::Ui& ui) {
                app::OpenContext oc{ui, [] {}, &app_};
                registry_.open(form, oc);
            });
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    int row_of(const std::string& tool) {
        const auto tools = registry_.tools();
        return static_cast<int>(std::find(tools.begin(), tools.end(), tool) - tools.begin());
    }
    std::int64_t count(const std::string& table) { return app_.open_env()->count(table); }

    testing::TempDir data_{"dax17w"};
    testing::TempDir work_{"work"};
    testing::TempDir old_{"dax01a"};
    forms::AppContext app_;
    app::FormRegistry registry_;
    platform::prompt::ScriptedUi ui_;
};

TEST_F(ExclusiveTools, EachRunsFromTheSpecialTasksFormWhichTakesItsStoreBack) {
    struct Case {
        std::string tool;
        std::function<void()> answers;
        std::function<bool()> done;
    };
    const std::vector<Case> cases = {
        {"rux1", [] {}, [&] { return count("fotorzs") == 1; }},
        {"rux2", [] {}, [&] { return count("tkieg") == 1; }},
        {"eltart", [&] { ui_.answer(true).answer_file(old_.path().string()); },
         [&] { return count("eltart") == 1; }},
        {"modiszab", [] {},
         [&] { return app_.open_env()->def("szabi").field("eloz69") != nullptr; }},
    };
    auto f = form();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        ui_.clear();
        c.answers();
        f->grid_select("eszkozok", row_of(c.tool), ui_);
        f->press("eszkoz", ui_);
        for (const std::string& m : ui_.messages())
            EXPECT_EQ(m.rfind("HIBA", 0), std::string::npos) << m;
        EXPECT_TRUE(c.done());
        // The form holds its store again: the data directory is not free for another tool.
        EXPECT_THROW(app_.open_env(true), store::HeldByThisProgram);
    }
    f.reset();
    EXPECT_NO_THROW(app_.open_env(true));
}

} // namespace
} // namespace dax::service
