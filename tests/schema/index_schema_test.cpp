// Every seek, order and prefix search relies on the tags of the index schema: the catalogue
// holds each of them by name and key (a table may carry further tags of its own).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "schema/catalogue.h"

namespace {

// One expected tag: the table, the tag's name and its key expression. A table with several tags
// takes one row for each, as `tavol` does with `azon` and `tol`. When a table's key changes in the
// catalogue, its row here has to change with it.
struct Tag {
    // Looked up in the catalogue by this name, so a table renamed there is reported as not
    // declared.
    const char* table;
    const char* tag; // nullptr: packed only, no tag of its own
    // The key decides the sort order. Numbers go through STR to a fixed width, so that they sort
    // as text: in the `levkod` tag of `levonas`, firm ABC, code 7 and month 201705 give "ABC
    // 7201705", ahead of "ABC 12201705". DTOS writes a date as yyyymmdd, which sorts by time. The
    // key is null together with `tag`.
    const char* key;
};

// The schema in the order of the reorganisation run. Keys in the store's notation: "date text
// of" f is DTOS(f), "f in n" STR(f,n), "characters a-b" SUBSTR (LEFT from the first), "first n"
// LEFT.
const std::vector<Tag> k_schema = {
    {"akilep", "azon", "azon"},
    {"ablak", "ablak", "ablak"},
    {"ablak", "megn", "UPPER(megn)"},
    {"afsza", "dnev", "UPPER(dnev)"},
    {"alkt", "azon", "azon"},
    {"alkt", "dnev", "nevind"},
    {"alkt", "fh", "fh+nevind"},
    {"alkt", "gyhely", "gyhely+nevind"},
    {"alkt", "khely", "khely+nevind"},
    {"alkt", "adosz", "adosz"},
    {"alkb", "azon", "azon"},
    {"alkb", "datum", "LEFT(azon,3)+SUBSTR(azon,16,6)"},
    {"atlag", "azon", "azon+tvmez"},
    {"bbinf", "cazon", "cazon+DTOS(datum)+STR(sorsz,4)"},
    {"bble", "cazon", "cazon+UPPER(dnev)"},
    {"bble", "dnev", "UPPER(dnev)"},
    {"berkod", "kod", "kod"},
    {"berszkod", "kod", "kod"},
    {"ber", "azon", "azon"},
    {"ber", "datum", "LEFT(azon,3)+SUBSTR(azon,16,6)"},
    {"capar", "kod", "kod"},
    {"cado", "evho", "cazon+evho+kod"},
    {"ceg", "cazon", "cazon"},
    {"ceg", "nev", "UPPER(nev)"},
    {"ceg", "adoig", "adoig"},
    {"cimlet", "azon", "azon"},
    {"cimlet", "datum", "LEFT(azon,3)+SUBSTR(azon,16,6)"},
    {"cskod", nullptr, nullptr},
    {"csktaj", "azon", "azon"},
    {"eakot", "evho", "cazon+evho+kod"},
    {"eber", "azon", "azon+DTOS(tol)"},
    {"eber", "evho", "LEFT(azon,3)+LEFT(DTOS(tol),6)"},
    {"ebi", "azon", "azon+kod"},
    {"ebinf", "cazon", "cazon+DTOS(datum)+STR(sorsz,4)"},
    {"egyedul", "azon", "azon+DTOS(tol)"},
    {"eltart", "azon", "azon"},
    {"eltart", "dadosz", "LEFT(azon,3)+dadosz"},
    {"emod", nullptr, nullptr},
    {"feor", "megn", "UPPER(megn)"},
    {"feor", "kod", "kod"},
    {"fizhkod", "kod", "cazon+kod"},
    {"flds", "sorsz", "cazon+sorsz"},
    {"flds", "megn", "cazon+UPPER(megn)"},
    {"fldjog", "kod", "cazon+kod"},
    {"fldlev", "kod", "cazon+kod"},
    {"fogjel", "kod", "kod"},
    {"fotorzs", "azon", "azon"},
    {"fotorzs", "dnev", "szn+nevind"},
    {"fotorzs", "fh", "fh+szn+nevind"},
    {"fotorzs", "gyhely", "gyhely+szn+nevind"},
    {"fotorzs", "adosz", "adosz"},
    {"fotorzs", "taj", "taj"},
    {"gyhely", "kod", "cazon+kod"},
    {"havi", "azon", "azon+torthavi"},
    {"havi", "az15", "azon"},
    {"hlp", "ablak", "UPPER(ablak)"},
    {"hvez", "gep", "gep"},
    {"jarad", "azon", "azon"},
    {"jog", "usern", "usern+ablak"},
    {"jogc", "usern", "usern+cazon"},
    {"khelykod", "kod", "cazon+kod"},
    {"kkonst", nullptr, nullptr},
    {"kister", "megn", "UPPER(megn)"},
    {"vrnkod", "kod", "tipus+kod"},
    {"levkod", "kod", "kod"},
    {"levonas", "azon", "azon+STR(levkod,3)"},
    {"levonas", "levkod", "LEFT(azon,3)+STR(levkod,3)+SUBSTR(azon,16,6)"},
    {"levbont", "azon", "azon+STR(levkod,3)+STR(sor,2)"},
    {"liskod", nullptr, nullptr},
    {"log", nullptr, nullptr},
    {"matrix", nullptr, nullptr},
    {"mksor", "kod", "kod"},
    {"mksor58", "kod", "kod"},
    {"mph", "mpaz", "mpaz+cazon+datum"},
    {"mp", "mpaz", "mpaz"},
    {"mp", "nev", "UPPER(nev)"},
    {"mpd", "mpaz", "mpaz+UPPER(dnev)"},
    {"mpd", "azon", "azon"},
    {"napfej", "tipus", "tipus"},
    {"naptar", "tipus", "tipus+ho"},
    {"oepir", "kod", "kod"},
    {"oepir", "megn", "UPPER(megn)"},
    {"oepex", "taj", "cazon+taj"},
    {"oepm", "kod", "kod"},
    {"omksor", "kod", "kod"},
    {"op", "mpaz", "mpaz"},
    {"op", "nev", "UPPER(nev)"},
    {"opd", "mpaz", "mpaz+UPPER(dnev)"},
    {"opd", "azon", "azon"},
    {"oph", "mpaz", "mpaz+cazon+datum"},
    {"potlek", "azon", "azon+kod+DTOS(tol)"},
    {"priore", nullptr, nullptr},
    {"szabad", nullptr, nullptr},
    {"szabi", "azon", "azon+ev"},
    {"szakkep", "azon", "azon"},
    {"szkkod", nullptr, nullptr},
    {"tapev", "adosz", "adosz+evho"},
    {"tapev", "azon", "azon+evho"},
    {"tavol", "azon", "azon+kod"},
    {"tavol", "tol", "azon+DTOS(tol)+DTOS(ig)"},
    {"tfeor", "azon", "azon+DTOS(datum)"},
    {"tkieg", "azon", "azon"},
    {"tstb", "azon", "azon"},
    {"tukor", "fk", "cazon+fk"},
    {"tvok", "kod", "kod"},
    {"utad", "evho", "cazon+evho"},
};

// The check runs one way, from the list to the catalogue: each listed tag must be there with the
// same key, while further tables and tags in the catalogue pass unnoticed. A new tag that code
// relies on is therefore guarded only once it has a row in the list.
TEST(IndexSchema, TheCatalogueHoldsEveryTagByNameAndKey) {
    const auto& c = dax::schema::catalogue();
    for (const Tag& t : k_schema) {
        const dax::platform::store::TableDef* def = c.find(t.table);
        if (!def) {
            // The failure is recorded without ending the test, so one run names all the gaps;
            // `continue` keeps the null `def` from being used below.
            ADD_FAILURE() << t.table << " is not declared";
            continue;
        }
        // Rows without a tag, such as `kkonst` or `log`, end here, after the table itself was
        // found. This has to stay ahead of the lookup, which needs a name.
        if (!t.tag) continue;
        const dax::platform::store::TagDef* tag = def->tag(t.tag);
        if (!tag) {
            // A missing tag is reported by table and name, and its key is then not compared, as
            // there is nothing to read it from.
            ADD_FAILURE() << t.table << " lacks the tag " << t.tag;
            continue;
        }
        // Expressions are compared as text, not by meaning: `SUBSTR(azon,1,3)` in place of
        // `LEFT(azon,3)` would fail, although both give the same characters.
        EXPECT_EQ(tag->key, t.key) << t.table << "." << t.tag;
    }
}

} // namespace
