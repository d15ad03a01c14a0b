/*
 * Pins down kedv12, which turns one payroll row and a four-letter code into a single forint
 * amount: the tax before allowances, one allowance, or the tax left to pay. The row's type selects
 * the allowance code that answers, its insurance code can rule the allowance out, and its own
 * month settles the rate where that depends on years. FADO is ADMX less the allowances, so it
 * cross-checks the others. The rows are built in memory; the last test covers the text functions.
 */
#include "engine/szocho_by_kind.h"

#include <gtest/gtest.h>

namespace dax::engine {
namespace {

// With the defaults the tax is 200 000 x 0.22 = 44 000, and years are counted to May 2017. The
// tests on years overwrite the dates they depend on.
SzochoRecord record(int type, Decimal alap12, const std::string& alkmin = "20",
                    Decimal base = Decimal(200000)) {
    SzochoRecord r;
    r.t_ny33al = base;
    r.alap12 = alap12;
    r.t_ny33tip = type;
    r.alkmin = alkmin;
    r.month = {2017, 5};
    r.belep = Date(2015, 3, 1);
    r.k18 = "0.11"_d;
    r.k19 = "0.22"_d;
    return r;
}

// The table test expects zero from each code that does not belong to the type, so a code left out
// of this list goes unchecked there.
const char* const k_codes[] = {"ADMX", "ST27", "ST17", "ST07", "NETT", "KHID", "REHA",
                               "KOZF", "RESZ", "MEGV", "F9SZ", "MEZG", "P180", "PEGY",
                               "OREG", "TART", "GYES", "SZAB", "KUTA", "DOKT", "FADO"};

// The one code of each type that counts, with the rate of its allowance.
TEST(SzochoByKind, EachTypeCountsUnderItsOwnCode) {
    // The insurance code can decide alone: types 45 and 49 give 11 000 with 20 and nothing with
    // 16, while 41 to 44 do count with 16.
    struct Case {
        int type;
        std::string alkmin;
        const char* code; // nullptr: nothing counts
        Decimal amount;
    };
    const Decimal a(100000);
    const Case cases[] = {
        {0, "20", nullptr, {}},
        {41, "16", "REHA", Decimal(22000)},
        {141, "20", "REHA", Decimal(22000)},
        {42, "16", "KOZF", Decimal(11000)},
        {142, "20", "KOZF", Decimal(11000)},
        {43, "16", "RESZ", Decimal(11000)},
        {44, "16", "MEGV", Decimal(22000)},
        {45, "20", "F9SZ", Decimal(11000)},
        {45, "16", nullptr, {}},
        {75, "71", "MEZG", Decimal(11000)},
        {175, "20", nullptr, {}},
        {48, "20", "P180", Decimal(22000)},
        {49, "20", "PEGY", Decimal(11000)},
        {49, "16", nullptr, {}},
        {149, "69", "PEGY", Decimal(11000)},
        {50, "80", "OREG", Decimal(11000)},
        {47, "20", "GYES", Decimal(22000)},
        {57, "20", "GYES", Decimal(22000)},
        {147, "20", nullptr, {}},
        {51, "20", "SZAB", Decimal(22000)},
        {52, "72", "KUTA", Decimal(22000)},
        {62, "73", "DOKT", Decimal(11000)},
        {162, "20", nullptr, {}},
        {21, "20", nullptr, {}},
        {22, "20", nullptr, {}},
    };
    for (const Case& c : cases) {
        const SzochoRecord r = record(c.type, a, c.alkmin);
        for (const char* code : k_codes) {
            const std::string s = code;
            // Stays zero for codes foreign to the type. For type 41, REHA is 22 000 and FADO 44
            // 000 - 22 000 = 22 000.
            Decimal want;
            if (s == "ADMX")
                want = Decimal(44000);
            else if (s == "FADO")
                want = Decimal(44000) - c.amount;
            else if (c.code && s == c.code)
                want = c.amount;
            EXPECT_EQ(kedv12(code, r), want) << "type " << c.type << " " << c.alkmin << " " << s;
        }
    }
}

TEST(SzochoByKind, StartPartsRoundingSignAndCase) {
    // An empty alap12 leaves just the START parts to deduct: 44 000 - 17 000 - 4 - 2 = 26 994.
    // Codes are accepted in lower case too.
    SzochoRecord r = record(21, Decimal());
    r.start15a = Decimal(100001); // 17 000.17
    r.start25a = Decimal(50);     // 3.5 -> 4
    r.start00a = Decimal(10);     // 2.2 -> 2
    EXPECT_EQ(kedv12("st17", r), Decimal(17000));
    EXPECT_EQ(kedv12("ST07", r), Decimal(4));
    EXPECT_EQ(kedv12("ST27", r), Decimal(2));
    EXPECT_EQ(kedv12("fado", r), Decimal(44000 - 17000 - 4 - 2));

    // Half a forint rounds away from zero, on every amount alone.
    EXPECT_EQ(kedv12("KOZF", record(42, Decimal(50))), Decimal(6));
    // 5.5 becomes 6, so -5.5 must become -6; otherwise a correction would not cancel the amount it
    // reverses.
    EXPECT_EQ(kedv12("KOZF", record(42, Decimal(-50))), Decimal(-6));

    // A correction month: negative tax, allowance and tax payable; the payable is not floored.
    const SzochoRecord neg = record(49, Decimal(-100000), "20", Decimal(-100000));
    EXPECT_EQ(kedv12("ADMX", neg), Decimal(-22000));
    EXPECT_EQ(kedv12("PEGY", neg), Decimal(-11000));
    EXPECT_EQ(kedv12("FADO", neg), Decimal(-11000));
    // An allowance base above the tax base: 66 000 of allowance against 22 000 of tax leaves -44
    // 000.
    const SzochoRecord over = record(41, Decimal(300000), "20", Decimal(100000));
    EXPECT_EQ(kedv12("FADO", over), Decimal(22000 - 66000));
    // An unknown code raises no error; it reads as a zero amount.
    EXPECT_EQ(kedv12("XXXX", over), Decimal());
}

TEST(SzochoByKind, YearsCountToTheRowsOwnMonth) {
    // Long-term job seeker: from `tartol` (or the entry date).
    struct Case {
        Date tartol, belep;
        Decimal tart;
    };
    // A start on 10 June 2015 has not reached its second anniversary by May 2017 and keeps 22 000;
    // one on 10 March 2015 has, and drops to 11 000. Without tartol the entry date is the start.
    const Case cases[] = {
        {Date(2016, 3, 10), Date(2016, 3, 10), Decimal(22000)}, // year 2
        {{}, Date(2015, 3, 10), Decimal(11000)},                // year 3: reduced
        {Date(2015, 6, 10), Date(2010, 1, 1), Decimal(22000)},  // year 2, entry before 2013
        {Date(2013, 3, 10), Date(2013, 3, 10), Decimal()},      // four years before: past
    };
    for (const Case& c : cases) {
        SzochoRecord r = record(46, Decimal(100000));
        r.tartol = c.tartol;
        r.belep = c.belep;
        EXPECT_EQ(kedv12("TART", r), c.tart) << c.tartol.str() << " " << c.belep.str();
    }
    // Read in any later working month, a row gives what it gave in its own month.
    SzochoRecord r = record(46, Decimal(100000));
    // May 2017 lies in the third year, which ends in June. kedv12 receives the row and no current
    // date, so reading it later cannot shift the rate.
    r.tartol = Date(2014, 6, 10);
    EXPECT_EQ(kedv12("TART", r), Decimal(11000));
    // Free enterprise zone: from 2013 at the earliest; the third year at the reduced rate.
    SzochoRecord z = record(51, Decimal(100000));
    z.belep = Date(2015, 3, 1);
    EXPECT_EQ(kedv12("SZAB", z), Decimal(22000));
    // By May 2017 more than three years have passed since this entry, against little over two
    // since the one above.
    z.belep = Date(2014, 3, 1);
    EXPECT_EQ(kedv12("SZAB", z), Decimal(11000));
    z.belep = Date(2010, 3, 1);
    EXPECT_EQ(kedv12("SZAB", z), Decimal(22000));
    // Child care: the third year (type 47) at the reduced rate.
    SzochoRecord g = record(47, Decimal(100000));
    // The leave ended with 2014, so May 2017 is in the third year after it. In the table above,
    // type 47 without these dates gives 22 000.
    g.child_care.gyestol = Date(2012, 1, 1);
    g.child_care.gyesig = Date(2014, 12, 31);
    g.belep = Date(2010, 1, 1);
    EXPECT_EQ(kedv12("GYES", g), Decimal(11000));
}

TEST(SzochoByKind, OlderFormAndTypeTexts) {
    SzochoRecord r = record(3, Decimal(100000));
    r.start15a = Decimal(10000);
    r.start25a = Decimal(10000);
    // Five right-aligned columns of ten characters; the spacing is part of the result.
    EXPECT_EQ(kedv4x(r), "         0         0         0     11000     30000");
    EXPECT_EQ(kedv27ok(57), "Anyasági ell.+3 gyermek");
    EXPECT_EQ(kedv27ok(21), "START kezdő");
    // Type 62 counts as DOKT in kedv12 but has no name here: the answer is one blank, not an empty
    // string.
    EXPECT_EQ(kedv27ok(62), " ");
}

} // namespace
} // namespace dax::engine
