/*
 * Checks how an exception becomes an error number and text, and how hiba() shows that record to
 * the user as one message.
 */
#include <gtest/gtest.h>

#include "app/error_handler.h"
#include "core/decimal.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/errors.h"

using namespace dax;

TEST(Hiba, FiveLinesWithoutALineEndAfterTheLast) {
    app::ErrorInfo e{1307, "Nullával való osztás", "Ok", "kodkr", 12};
    platform::prompt::ScriptedUi ui;
    app::hiba(e, ui);
    // The same record is passed twice, so two messages are expected.
    app::hiba(e, ui); // every error is reported, not only the first of a run
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.last_title(), "HIBA");
    EXPECT_EQ(ui.last_text(), "Hiba száma...:1307\n"
                              "Üzenet.......:Nullával való osztás\n"
                              "Hiba ok......:Ok\n"
                              "Program .....:kodkr\n"
                              "Programsor...:12");
}

TEST(Hiba, NumbersByKindOfError) {
    // Field and decimal overflow errors share 39, and an exception of no special kind gets 1.
    struct Case {
        std::exception_ptr error;
        long number;
    } cases[] = {
        {std::make_exception_ptr(platform::store::BusyError("foglalt")), 2005},
        {std::make_exception_ptr(platform::store::FieldError("nem fér el")), 39},
        {std::make_exception_ptr(DecimalOverflow("túl nagy")), 39},
        {std::make_exception_ptr(std::domain_error("Nullával való osztás")), 1307},
        {std::make_exception_ptr(std::runtime_error("más")), 1},
    };
    for (const auto& c : cases) {
        try {
            // Thrown again and caught as the base class, so error_info() has to tell the kind from
            // the object's real type, and a test of a derived type must come before one of its
            // base.
            std::rethrow_exception(c.error);
        } catch (const std::exception& ex) {
            auto e = app::error_info(ex, "utkr", "Ok");
            EXPECT_EQ(e.number, c.number) << ex.what();
            EXPECT_EQ(e.message, ex.what());
        }
    }
}
