// The older return writers' tools as the registry opens them: no window, the notice of an empty
// list without their caller's work table, and the event wait given back.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/form_registry.h"
#include "returns/ui/register_returns_forms.h"
#include "support/firm_month.h"

namespace dax::returns::ui {
namespace {

class ReturnToolsTest : public dax::testing::FirmMonthData {};

TEST_F(ReturnToolsTest, AWriterWithoutItsWorkTableGivesTheNotice) {
    app::FormRegistry registry;
    register_returns_forms(registry);
    for (const char* form : {"a0501", "a0502", "a0403"}) {
        SCOPED_TRACE(form);
        ui_.clear();
        int waits_ended = 0;
        app::OpenContext oc{ui_, [&] { ++waits_ended; }, &app_};
        registry.open(form, oc);
        EXPECT_EQ(ui_.messages(), (std::vector<std::string>{"MEGJEGYZÉS: Nincs értékelhető adat"}));
        EXPECT_EQ(waits_ended, 1);
    }
    for (const char* file : {"0501.imp", "0502.imp", "0403.imp"})
        EXPECT_FALSE(std::filesystem::exists(work_.path() / file)) << file;
}

} // namespace
} // namespace dax::returns::ui
