// The range of the certificate forms, through the church persons' form (the one that offers all
// four orders): picks, clearing, the check before a run and the walk, which begins only at an
// employee whose key begins with the start key.
#include <gtest/gtest.h>

#include "certificates/church_certificate.h"
#include "certificates_fixture.h"
#include "forms/values.h"

namespace dax::certificates {
namespace {

namespace store = platform::store;
using employees::EmployeeRange;

class RangeWalkTest : public testing::CertificateData {
public:
    void open() { ASSERT_TRUE(form_.open(ui_)); }
    // The row of the list that shows `azon`.
    int line(const std::string& azon) {
        for (int i = 0; i < form_.grid_rows("dolgozok"); ++i)
            if (forms::text_of(form_.grid_value("dolgozok", i, "azon")) == azon) return i;
        ADD_FAILURE() << azon;
        return -1;
    }
    void pick(const std::string& azon) { form_.grid_select("dolgozok", line(azon), ui_); }
    // The employees the walk visits, by key.
    std::vector<std::string> walked() {
        std::vector<std::string> out;
        store::Cursor f = db_->cursor("fotorzs");
        for (std::int64_t rec : form_.range().walk(EmployeeRange::Start::Prefix)) {
            f.go(rec);
            out.push_back(f.str("azon"));
        }
        return out;
    }

    ChurchCertificateForm form_{app_};
};

TEST_F(RangeWalkTest, PicksMakeAndRestartTheRange) {
    const std::string anna = employee("Kiss", "Anna");
    const std::string annamaria = employee("Kiss", "Annamária");
    const std::string bela = employee("Nagy", "Béla");
    open();
    // The same employee twice: him and the names that begin with his.
    pick(anna);
    pick(anna);
    EXPECT_EQ(form_.range().ordx(), "DNEV");
    EXPECT_EQ(walked(), (std::vector<std::string>{anna, annamaria}));
    // A third pick starts again; a later then an earlier employee is refused.
    pick(bela);
    EXPECT_EQ(form_.range().tol(), " NAGYBELA");
    EXPECT_EQ(form_.range().ig(), "");
    pick(anna);
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
    EXPECT_EQ(db_->cursor("WGEP1M3I").count(), 0);
    // "Keres" with both keys set changes nothing; a change of order clears both.
    form_.set_finder([&](store::Cursor& f, const std::string&, platform::prompt::Ui&) {
        f.set_order("azon");
        return f.seek_exact(annamaria);
    });
    form_.press("c_keres", ui_);
    EXPECT_EQ(form_.range().tol(), " NAGYBELA");
    EXPECT_EQ(form_.range().ig(), " KISSANNA");
    form_.edit("rend", std::string("AZON"), ui_);
    EXPECT_EQ(form_.value("tol"), forms::Value(std::string()));
    EXPECT_EQ(form_.value("ig"), forms::Value(std::string()));
    EXPECT_EQ(form_.range().ordx(), "");
    // The finder fills the start, in the order the option shows.
    form_.press("c_keres", ui_);
    EXPECT_EQ(form_.range().tol(), text::trim_right(annamaria));
    EXPECT_EQ(form_.range().ordx(), "AZON");
}

TEST_F(RangeWalkTest, LeaversFollowTheEmployedInTheNameOrder) {
    const std::string a = employee("Adam", "Anna");
    const std::string c = employee("Cser", "Csaba");
    const std::string kb = employee("Biro", "Bela", {{"kilepdat", Date(2017, 3, 31)}});
    const std::string kd = employee("Deak", "Dora", {{"kilepdat", Date(2017, 4, 30)}});
    open();
    pick(c);
    pick(kb);
    EXPECT_EQ(walked(), (std::vector<std::string>{c, kb}));
    // The leaver drawn teal in the four-column list too.
    EXPECT_EQ(form_.grid_style("dolgozok", line(kb), "fh").foreground, forms::colours::leaver);
    EXPECT_EQ(form_.grid_style("dolgozok", line(a), "fh").foreground, "");
    form_.press("c_megs", ui_);
    pick(kd);
    pick(a);
    form_.press("c_ok", ui_);
    EXPECT_EQ(ui_.messages(), std::vector<std::string>{"HIBA: Hibás választás."});
}

TEST_F(RangeWalkTest, PlacesAndAStartKeyThatMatchesNobody) {
    const std::string p1 = employee("Adam", "Anna", {{"fh", std::string("1")}});
    const std::string p10 = employee("Biro", "Bela", {{"fh", std::string("10")}});
    const std::string p2 = employee("Cser", "Csaba", {{"fh", std::string("2")}});
    open();
    form_.edit("rend", std::string("FH"), ui_);
    pick(p1);
    pick(p1);
    EXPECT_EQ(form_.range().ordx(), "FH");
    EXPECT_EQ(walked(), (std::vector<std::string>{p1, p10}));
    // The start employee renamed since the pick: nobody, not those after him.
    form_.press("c_megs", ui_);
    form_.edit("rend", std::string("ABC"), ui_);
    pick(p1);
    pick(p2);
    store::Cursor f = db_->cursor("fotorzs");
    f.set_order("azon");
    ASSERT_TRUE(f.seek_exact(p1));
    f.replace("nevind", std::string("AALTO"));
    EXPECT_TRUE(walked().empty());
    EXPECT_EQ(form_.range().walk().size(), 2u); // the holiday form's start takes those after it
}

} // namespace
} // namespace dax::certificates
