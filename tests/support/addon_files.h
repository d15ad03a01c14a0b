#pragma once
// The work-number add-on's tables beside the database, as the add-on leaves them in a data
// directory: its context row (m_hvez.dbf) on the workstation's firm and month, the firm's work
// numbers (msz.dbf) and the compound index it keeps on them (msz.cdx: bytes that only the add-on
// reads). A work number is added the way the clerk adds one, through the work-number list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "forms/context.h"
#include "platform/prompt/scripted_ui.h"
#include "platform/store/dbf/dbf.h"
#include "service/work_number_dialogs.h"

namespace dax::testing {

inline void place_addon_files(const std::filesystem::path& data_dir, const std::string& cazon,
                              const std::string& evho) {
    namespace store = platform::store;
    store::dbf::write(data_dir / "m_hvez.dbf",
                      {store::C("gep", 8), store::C("cazon", 3), store::C("evho", 6)},
                      {{std::string("GEP1"), cazon, evho}});
    store::dbf::write(data_dir / "msz.dbf",
                      {store::C("cazon", 3), store::C("msz", 6), store::C("megn", 40)},
                      {{cazon, std::string("100"), std::string("Karbantartás")}});
    std::ofstream(data_dir / "msz.cdx", std::ios::binary)
        << std::string("\x00\x04\x00\x00", 4) << std::string(508, '\x01');
}

// The work number typed into the list's new row with its name.
inline void add_work_number(const forms::AppContext& app, const std::string& msz,
                            const std::string& megn) {
    platform::prompt::ScriptedUi ui;
    service::WorkNumberForm f(app, "");
    ASSERT_TRUE(f.open(ui)) << ::testing::PrintToString(ui.messages());
    f.press("c_belep", ui);
    ASSERT_TRUE(f.edit("mszam", msz, ui));
    ASSERT_TRUE(f.edit("megn", megn, ui));
    bool listed = false;
    for (int r = 0; r < f.grid_rows("munkaszamok"); ++r)
        listed = listed || f.grid_value("munkaszamok", r, "msz") == forms::Value(msz);
    ASSERT_TRUE(listed) << ::testing::PrintToString(ui.messages());
}

} // namespace dax::testing
