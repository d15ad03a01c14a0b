// Tables of the time, absence and holiday data.
#include "schema/catalogue.h"
#include "schema/widths.h"

namespace dax::schema {

using namespace platform::store;

void declare_timedata_tables(Catalogue& c) {
    // Absences, one row per period within one month. DTOS orders the dates as the dotted
    // year.month.day text would. The optional field `tapaz` of some older data directories is
    // not declared: its presence changes how the monthly totals cut the dates.
    c.add({"tavol",
           {C("azon", k_month_azon_width), C("kod", 2), C("megn", 20), D("tol"), D("ig"),
            N("nap", 3), N("ora", 7, 2), L("jel")},
           {{"azon", "azon+kod"}, {"tol", "azon+DTOS(tol)+DTOS(ig)"}}});

    // Pay items of an employee-month. The value takes 10 integer digits and 2 decimals with a
    // sign; the add-on fields of some installations are not declared (nothing uses them).
    c.add({"potlek",
           {C("azon", k_month_azon_width), C("kod", k_berkod_width), C("megn", 30), N("ft", 14, 2),
            D("mikor"), D("tol"), D("ig"), N("nap", 3), N("ora", 8, 2), N("egyseg", 5),
            N("eho10", 14, 2), N("eho27", 14, 2), N("ehowk", 14, 2), C("ejiaut", 1)},
           {{"azon", "azon+kod+DTOS(tol)"}}});

    // The yearly holiday account. Days are whole numbers of two digits, signed ones of three;
    // the long-absence reduction keeps its fraction. The previous year's days of insurance
    // absence code 69 (`eloz69`) are added by the one-off holiday tool when it runs.
    c.add({"szabi",
           {C("azon", k_azon_width), C("ev", 4), N("alapszab", 2), N("koszab", 2), N("gyszab", 2),
            N("beszab", 2), N("muszab", 2), N("egszab", 2), N("atszab", 6, 2), N("taszab", 2),
            N("poszab", 2), N("szkorr", 3), N("tkorr", 3), N("csszab", 3), N("csszab1", 10, 4),
            M("csszabm"), N("szabnap", 6, 2), N("tanszab", 6, 2)},
           {{"azon", "azon+ev"}}});

    // Code map of the client time-record import: the client's codes of absences (T), pay
    // items (P) and hours (M), each mapped by the user to one of ours.
    c.add({"vrnkod",
           {C("tipus", 1), C("kod", 8), C("megn", 25), C("munkod", 3)},
           {{"kod", "tipus+kod"}}});
}

} // namespace dax::schema
