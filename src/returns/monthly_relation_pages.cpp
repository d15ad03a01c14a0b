// Pages 08, 09 and 091 of the monthly return: per insurance relation of the person its period,
// occupation, weekly hours and absences (08), its contribution bases, contributions and the
// reasons of a zero contribution (09), and the relations that carry a child-care fee (091).
#include <algorithm>

#include "core/text.h"
#include "returns/monthly_return.h"
#include "timedata/pay_items.h"

namespace dax::returns {

using engine::RecordValues;

namespace {

const Decimal k_zero;

// Compares whole strings without trimming, so "41 " does not match "41"; callers trim first where
// padding can occur.
bool is_one_of(std::string_view v, std::initializer_list<std::string_view> set) {
    return std::find(set.begin(), set.end(), v) != set.end();
}

std::string two(int n) {
    return text::two_digits(n);
}

// Codes without weekly hours on page 08.
bool no_hours(std::string_view alkmin) {
    // "46" is not in this list: wk08 tests it separately, while x_hetiido still gives it the
    // default hours of its employment kind.
    return is_one_of(alkmin, {"91", "41", "30", "34", "35", "37", "39", "40", "47", "44", "53"});
}

// Works on the status in the person-month context, trimmed. wk09, wk09e and wk09a use it to choose
// the reason codes for a missing contribution.
bool pensioner(const PersonMonth& pm) {
    const std::string s = text::trim(pm.mnystat);
    return s == "7" || s == "8";
}

void head(PageRow& r, const PersonMonth& pm, std::string_view alkmin, std::string_view jogsor,
          std::string_view dnev) {
    set_row_head(r, pm, alkmin, jogsor, dnev);
}

// Whether the assignment or author's fee item raises one of the bases.
bool assignment_item(const RecordValues* p) {
    // Needs one tick from each group: the kind of item and a base it raises. A null parameter
    // record counts as no, so callers can pass the result of `parameters` unchecked.
    return p && (p->logical("aenov") || p->logical("aszerzoi")) &&
           (p->logical("nyjplus") || p->logical("ny33plus") || p->logical("tb3plus"));
}

// True when a membership overlaps the pay period bertol..berig, both ends included. An empty start
// or end date leaves that side open: a membership from 15 March without an end counts for a pay
// period of 1 to 31 March.
bool fund_member(const PersonMonth& pm) {
    platform::store::Cursor m = pm.run.db.cursor("mpd");
    m.set_order("azon");
    const std::string azon = pm.fotorzs.str("azon");
    // The "azon" order keeps an employee's memberships next to each other, so the scan starts at
    // the first one and stops at the first other key. Without that order it could end too early.
    for (m.seek(azon); !m.eof() && text::trim(m.str("azon")) == azon; m.skip()) {
        const Date tol = m.date("tol"), ig = m.date("ig");
        if ((tol.empty() || tol <= pm.berig) && (ig.empty() || ig >= pm.bertol)) return true;
    }
    return false;
}

// A zero sum means the pay record has nothing for page 09. koppny is part of it, so a relation
// with just that fixed contribution still gets a row.
Decimal wk09_bases(const PersonMonth& pm) {
    const auto& b = pm.ber;
    return b.num("tbalap") + b.num("tb3alap") + b.num("mvalap") + b.num("ny5alap") +
           b.num("ny15alap") + b.num("start15a") + b.num("start25a") + b.num("start00a") +
           pm.koppny;
}

// The relation number is a parameter because wk09 uses the person's current one, while wk09e
// numbers its own rows. The "N" in csjigen is a starting value that wk09 later decides anew and
// wk09e leaves alone.
void new_page09_row(PageRow& r, const PersonMonth& pm, std::string_view jogsor) {
    head(r, pm, pm.malkmin, jogsor, pm.fotorzs.str("tnev"));
    r.set("kjfkod", pm.mkjfkod == "04" || pm.mkjfkod == "05" ? pm.mkjfkod : "  ");
    r.set("csjigen", "N");
}

// Call it after tb3alap has been added to the row, since the base is copied from there. `paid`
// decides just whether the contribution applies; the amount is worked out again from the row, so a
// base of 200000 gives 3000. When nothing was paid both fields are zeroed, which also clears
// values an earlier pay record left in the row.
void labour_market(PageRow& r, Decimal paid) {
    if (paid > k_zero) {
        r.set("mvalap", r.num("tb3alap"));
        r.set("mvjar", percent_of(r.num("mvalap"), "0.015"));
    } else {
        r.set("mvalap", 0);
        r.set("mvjar", 0);
    }
}

} // namespace

// The tax number, alkmin and jogsor written here are the same three values the builders pass to
// page_key, so a caller that searched with another value must overwrite the field, as wk08a does
// with adosz.
void set_row_head(PageRow& r, const PersonMonth& pm, std::string_view alkmin,
                  std::string_view jogsor, std::string_view dnev) {
    r.set("adosz", pm.madosz);
    r.set("nystat", pm.mnystat);
    r.set("alkmin", std::string(alkmin));
    r.set("jogkezd", pm.mjogkezd);
    r.set("jogsor", std::string(jogsor));
    r.set("t_r", pm.mt_r);
    r.set("dnev", std::string(dnev));
}

// The head is written just when the row is new; a later pay record of the same relation gets the
// existing row with its head unchanged. `created` may be null when the caller does not care.
PageRow& relation_row(PersonMonth& pm, std::string_view code, bool* created) {
    PageTable& page = pm.run.pages[code];
    PageRow* found = page.find(page_key(pm.madosz, pm.malkmin, pm.mjogsor));
    if (created) *created = !found;
    if (found) return *found;
    PageRow& r = page.append();
    set_row_head(r, pm, pm.malkmin, pm.mjogsor, pm.fotorzs.str("tnev"));
    return r;
}

// --- page 08 ---

Decimal x_hetiido(const PersonMonth& pm) {
    // Hours entered on the employment record win, even for a code listed in no_hours. Without them
    // those codes give 0, and otherwise the employment kind supplies the default: 40 for T and N,
    // 20 for R, 0 for the rest.
    const Decimal h = pm.tkieg.num("hetiido");
    if (h > k_zero) return h;
    if (no_hours(pm.ber.str("alkmin"))) return k_zero;
    const std::string kind = pm.ber.str("fogjel1");
    if (kind == "T" || kind == "N") return Decimal(40);
    if (kind == "R") return Decimal(20);
    return k_zero;
}

void wk08(PersonMonth& pm) {
    const auto& b = pm.ber;
    const std::string alkmin = b.str("alkmin");
    // Used just for code 41: such a relation without a base stays off page 08.
    const Decimal bases = b.num("ny33alap") + b.num("tbalap") + b.num("tb3alap") + b.num("mvalap") +
                          b.num("ny5alap") + b.num("ny15alap") + b.num("start15a") +
                          b.num("start25a");
    if ((alkmin == "41" && bases.is_zero()) || alkmin == "17") return;
    PageTable& page = pm.run.pages["08"];
    const std::string key = page_key(pm.madosz, pm.malkmin, pm.mjogsor);
    PageRow* found = page.find(key);
    PageRow& r = found ? *found : page.append();
    if (!found) head(r, pm, pm.malkmin, pm.mjogsor, pm.fotorzs.str("tnev"));
    // Counts each pay record that gets this far, whether its row is new or was found.
    ++pm.run.mtszn;

    // These codes carry no occupation, except 41 with an EKHO base. An empty occupation code also
    // empties its own dates sztol and szig, while ftol and fig are filled regardless.
    if (!is_one_of(alkmin, {"91", "41", "46"}) || (alkmin == "41" && b.num("ekhoalap") > k_zero)) {
        r.set("feor", pm.mfeor);
        r.set("sztol", pm.mfeor.empty() ? Date() : pm.bertol);
        r.set("szig", pm.mfeor.empty() ? Date() : pm.berig);
        r.set("ftol", pm.bertol);
        r.set("fig", pm.berig);
    }
    r.set("tol", pm.period_tol());
    r.set("ig", pm.period_ig());

    const Decimal h = x_hetiido(pm);
    const std::string kind = b.str("fogjel1");
    const bool scheme = pm.tkieg.logical("idoszer");
    if (!no_hours(alkmin) && alkmin != "46" && h > k_zero) {
        // Kind R, or under 36 hours outside a working-time scheme, is reported as part time; the
        // rest as full time unless the kind is E or O. So 30 hours of kind T go to rhetiido, but
        // with a scheme they take the full-time branch and end up in mintora.
        if (kind == "R" || (h < Decimal(36) && !scheme)) {
            r.set("rhetiido", h);
            r.set("rtol", pm.bertol);
            r.set("rig", pm.berig);
        } else if (kind != "E" && kind != "O") {
            r.set("thetiido", h);
            r.set("ttol", pm.bertol);
            r.set("tig", pm.berig);
        }
        // The row may already hold part-time hours from an earlier pay record of the relation.
        // Full-time hours replace them, so both are not reported together.
        if (r.num("thetiido") > k_zero) {
            r.set("rhetiido", 0);
            r.set("rtol", Date());
            r.set("rig", Date());
            // Under a scheme the hours move to the mintora fields. The copies must come before the
            // clearing, because they read thetiido, ttol and tig from the row.
            if (scheme) {
                r.set("mintora", r.num("thetiido"));
                r.set("minttol", r.date("ttol"));
                r.set("mintig", r.date("tig"));
                r.set("thetiido", 0);
                r.set("ttol", Date());
                r.set("tig", Date());
            }
        }
    }
    if (pm.tkieg.logical("gyedm")) {
        r.set("gdtol", pm.bertol);
        r.set("gdig", pm.berig);
    }
    if (pm.tkieg.logical("gyesm")) {
        r.set("gytol", pm.bertol);
        r.set("gyig", pm.berig);
    }
    // Code 41 goes by whether a pension contribution was deducted, and the listed codes leave the
    // field blank. For the others the hours entered in tkieg decide, not the defaults of
    // x_hetiido.
    std::string szoli = "N";
    if (alkmin == "41")
        szoli = b.num("ny8ft") + b.num("ny2ft") > k_zero ? "I" : "N";
    else if (is_one_of(alkmin, {"30", "34", "35", "37", "39", "53", "91"}))
        szoli = " ";
    else if (pm.tkieg.num("hetiido") < Decimal(36))
        szoli = "I";
    r.set("szoli", szoli);
    r.set("kkod", b.str("beskat"));
    // A leaving date outside the return month is left out; the first and last day both count as
    // inside.
    const Date kilep = pm.fotorzs.date("kilepdat");
    if (!kilep.empty() && kilep >= pm.run.xd1 && kilep <= pm.run.mbevidt) r.set("jvveg", kilep);

    // An absence needs both dates, a code and at least one day in the return month. Its dates are
    // written in full, not cut to the month.
    for (const auto& a : pm.absences) {
        if (a.tol.empty() || a.ig.empty()) continue;
        if (a.ig < pm.run.xd1 || a.tol > pm.run.mbevidt) continue;
        if (a.tbkod.empty()) continue;
        // Takes the first slot whose start date is empty, so absences from an earlier pay record
        // of the same row are kept: with etol01 and etol02 filled, the next one goes to ekod03,
        // etol03 and eig03.
        int slot = 1;
        while (slot <= 12 && !r.date("etol" + two(slot)).empty())
            ++slot;
        // Slot 13 means the row is full. The loop goes on instead of stopping, so that every
        // absence that found no place is listed for the person.
        if (slot > 12) {
            pm.dropped_absences.push_back(a.tbkod + " " + a.tol.str() + "-" + a.ig.str());
            continue;
        }
        r.set("ekod" + two(slot), a.tbkod);
        r.set("etol" + two(slot), a.tol);
        r.set("eig" + two(slot), a.ig);
    }
}

void wk08a(PersonMonth& pm) {
    const auto& e = pm.eber;
    const Date tol = e.date("tol"), ig = e.date("ig");
    // Drops the century: 5 March 2017 becomes "170305", and a missing date "000000". It has to be
    // set before `head`, which copies it into the row.
    pm.mjogkezd = tol.empty() ? std::string("000000") : tol.dtos().substr(2);
    PageTable& page = pm.run.pages["08"];
    const std::string adosz = text::trim(pm.alkt.str("adosz"));
    const std::string key = page_key(adosz, "00", pm.mjogsore);
    PageRow* found = page.find(key);
    PageRow& r = found ? *found : page.append();
    if (!found) {
        head(r, pm, "00", pm.mjogsore, pm.alkt.str("tnev"));
        // `head` wrote pm.madosz; the casual worker's own trimmed number replaces it so that the
        // row agrees with the key searched above.
        r.set("adosz", adosz);
    }
    r.set("tol", tol);
    r.set("ig", ig);
    r.set("mtol", tol);
    r.set("mig", ig);
    const std::string feor = text::trim(pm.alkt.str("feorsz"));
    r.set("feor", feor);
    r.set("sztol", feor.empty() ? Date() : tol);
    r.set("szig", feor.empty() ? Date() : ig);
    r.set("ftol", tol);
    r.set("fig", ig);
    const Decimal days = e.num("lednap");
    // Average hours a day, with the total taken as one day's hours when no days are given, which
    // avoids dividing by zero. 40 hours in 5 days make 8 and are reported as 40 weekly hours full
    // time; 30 hours in 5 days make 6 and are reported as 20 part time.
    const Decimal a_day = days.is_zero() ? e.num("ledora") : e.num("ledora") / days;
    const bool full = a_day >= Decimal(8);
    // Both sets of fields are written each time, one with values and one empty, so a row found
    // again cannot keep hours of the other kind.
    r.set("thetiido", full ? 40 : 0);
    r.set("ttol", full ? tol : Date());
    r.set("tig", full ? ig : Date());
    r.set("rhetiido", full ? 0 : 20);
    r.set("rtol", full ? Date() : tol);
    r.set("rig", full ? Date() : ig);
    r.set("szoli", "I");
    r.set("jvveg", ig);
}

void wk08e(PersonMonth& pm) {
    // Writes no row. It sets m_mptag when the pay record has an assignment item and the person is
    // a fund member in the pay period; wk09 and wk09e read the flag to leave ny8ok blank, so it
    // must run before them. With no base or no such item the flag stays as it was.
    const auto& b = pm.ber;
    const Decimal bases = b.num("tbalap") + b.num("tb3alap") + b.num("mvalap") + b.num("ny15alap") +
                          b.num("start15a") + b.num("start25a") + b.num("ekhoalap");
    if (bases.is_zero()) return;
    for (int n = 0; n <= 13; ++n) {
        // The pay record has fourteen item slots, bkod0 to bkod13; code 0 marks an unused one.
        const int code = static_cast<int>(b.num("bkod" + std::to_string(n)).int_part());
        if (code == 0 || !assignment_item(pm.run.parameters(code))) continue;
        pm.m_mptag = fund_member(pm);
    }
}

// --- page 09 ---

void wk09(PersonMonth& pm) {
    // Several pay records can share one row. Bases are added up, and contributions are then set
    // from the accumulated base, so rounding happens once: two bases of 100005 give 20001 at 10%,
    // whereas rounding each would give 20002. Keep each contribution below the line that adds its
    // base.
    const auto& b = pm.ber;
    const auto& h = pm.havi;
    // Codes 34, 37 and 39 get a row even without any base.
    if (wk09_bases(pm).is_zero() && !is_one_of(pm.malkmin, {"34", "37", "39"})) return;
    // When the whole pension base is the child-care fee, nothing remains for this page; wk091
    // reports the fee.
    if (!pm.mgyes.is_zero() && pm.mgyes == b.num("tbalap")) return;
    PageTable& page = pm.run.pages["09"];
    const std::string key = page_key(pm.madosz, pm.malkmin, pm.mjogsor);
    PageRow* found = page.find(key);
    PageRow& r = found ? *found : page.append();
    if (!found) new_page09_row(r, pm, pm.mjogsor);
    r.set("tol", pm.period_tol());
    r.set("ig", pm.period_ig());

    const int nyugtip = static_cast<int>(pm.tkieg.num("nyugtip").int_part());
    // For these pension types the base is kept apart in ntbalap, and the bonus share jevvr is not
    // added.
    if (nyugtip == 2 || nyugtip == 3 || nyugtip == 4 || nyugtip == 8 || nyugtip == 10 ||
        nyugtip == 11) {
        r.add("ntbalap", b.num("tbalap"));
    } else {
        r.add("tbalap", b.num("tbalap"));
        r.add("jevvr", pm.mjevvr);
    }
    r.add("gyed", pm.mgyes);
    r.add("tb3alap", b.num("tb3alap"));
    if (pm.tkieg.logical("kell4")) r.add("tb3al1", b.num("tb3alap"));
    // tbalap still contains the bonus share and the fee, so both are taken out, never going below
    // 0: 300000 - 50000 - 80000 leaves 170000. The next contribution puts the bonus back, 10% of
    // 220000 = 22000, while the fee stays out because wk091 charges it on its own page.
    r.set("tbal_jvvr", std::max(k_zero, r.num("tbalap") - r.num("jevvr") - r.num("gyed")));
    r.set("ntbal_jvvr", r.num("ntbalap"));
    r.set("ny8ft", percent_of(r.num("tbal_jvvr") + r.num("jevvr") + r.num("ntbalap"), "0.1"));
    // The relief cannot exceed the contribution it is set against.
    r.set("nemfiz10", std::min(r.num("ny8ft"), h.num("nemfiz10")));
    r.add("gyny8ft", pm.mgy8ft + pm.mgy2ft);
    r.set("tb3ft", percent_of(r.num("tb3alap"), "0.04"));
    // The 3% is also shown when nothing was deducted but a relief in nemfiz3 covers it.
    if (b.num("tb2ft") + h.num("nemfiz3") > k_zero) {
        r.set("tb2ft", percent_of(r.num("tb3alap"), "0.03"));
        r.add("tb3amp", b.num("tb3alap"));
    }
    r.set("nemfiz4", h.num("nemfiz4"));
    r.set("nemfiz3", h.num("nemfiz3"));
    r.set("csjalap", b.num("csjalap"));
    r.set("csjosz", percent_of(r.num("csjalap"), "0.15"));
    r.set("csjoszt", r.num("csjosz"));
    // For code 30 with a nemfiz4 relief, csjoszt is limited to 17% of the income. With an income
    // of 1000000 the limit is 170000, so 200000 is cut to that; csjosz keeps the uncut amount.
    if (b.str("alkmin") == "30" && r.num("nemfiz4") > k_zero) {
        // The amounts already reduced to 70% are used when present; otherwise they are derived
        // from the full ones.
        const Decimal dev = h.num("devjov70").is_zero() ? h.num("deviza70") * Decimal::parse("0.7")
                                                        : h.num("devjov70");
        const Decimal devid = h.num("devidj70").is_zero() ? h.num("devid70") * Decimal::parse("0.7")
                                                          : h.num("devidj70");
        const Decimal income =
            h.num("ber") + h.num("gyed") + h.num("tarsvall") + h.num("rktg") - h.num("rked") +
            (h.num("enov") - h.num("enovktg")) + (h.num("nemoktgb") - h.num("nemoktg")) +
            (h.num("oktgb") - h.num("oktg")) + h.num("egyeb") + h.num("nember") + h.num("tbjov") +
            h.num("munnelk") + h.num("tartkat") + h.num("biztdij") + h.num("mitap") +
            Decimal::parse("0.78") * (h.num("egyeb27") - h.num("ektg27")) + h.num("prejut") +
            h.num("alveg") + dev + devid;
        r.set("tarsasft", income.round());
        const Decimal cap = percent_of(r.num("tarsasft"), "0.17");
        if (r.num("csjoszt") > cap) r.set("csjoszt", cap);
    }
    r.set("csjigen", r.num("nemfiz4") > k_zero ? "I" : "N");
    labour_market(r, b.num("munjar") + b.num("valljar"));
    r.add("ny5ft", pm.koppny);
    r.add("ny15alap", b.num("ny15alap"));
    r.set("ny15ft", percent_of(r.num("ny15alap"), "0.15"));
    // Applies just to a pay record with a beskat code. A firm ticked `kiva` adds the pension base
    // to korkalap as well. k20 is held as a percentage, hence the division by 100.
    if (!text::trim(b.str("beskat")).empty()) {
        r.add("korkalap", b.num("ny33alap"));
        if (pm.ceg.logical("kiva")) r.add("korkalap", b.num("tbalap"));
        r.set("korkft", (r.num("korkalap") * pm.run.kkonst.num("k20") / Decimal(100)).round());
    }

    const bool retired = pensioner(pm);
    const std::string alkmin = b.str("alkmin");
    // From here on the reasons for missing contributions are chosen, first match wins. They read
    // ny15ft, ny8ft and mvjar from the row, so they must stay after the lines that set those.
    if (b.num("tb2ft").is_zero()) {
        std::string ok = " ";
        if (retired || pm.malkmin == "53")
            ok = "2";
        else if (r.num("ny15ft") > k_zero)
            ok = "4";
        r.set("tb2ok", ok);
    }
    // A fund member with no pension contribution keeps the reason blank.
    if (r.num("tb3alap") > k_zero && r.num("ny8ft").is_zero() && !pm.m_mptag) r.set("ny8ok", "3");
    if (r.num("tb3alap") > k_zero && r.num("tb3ft").is_zero()) r.set("tb3ok", "2");
    if (r.num("mvjar").is_zero()) {
        std::string ok = " ";
        if (retired)
            ok = "4";
        else if (alkmin == "37")
            ok = "3";
        else if (is_one_of(alkmin, {"46", "91", "34", "35", "39"}))
            ok = "2";
        else if (r.num("ny15ft") > k_zero)
            ok = "5";
        r.set("mvok", ok);
    }
}

// Gives each assignment or author's fee item of the pay record a page 09 row of its own, with that
// item's share of the record's bases.
void wk09e(PersonMonth& pm) {
    const auto& b = pm.ber;
    const auto& h = pm.havi;
    if (wk09_bases(pm).is_zero()) return;
    PageTable& page = pm.run.pages["09"];
    const int nyugtip = static_cast<int>(pm.tkieg.num("nyugtip").int_part());
    int item = 0;
    for (int n = 0; n <= 13; ++n) {
        const int code = static_cast<int>(b.num("bkod" + std::to_string(n)).int_part());
        if (code == 0) continue;
        const RecordValues* p = pm.run.parameters(code);
        if (!assignment_item(p)) continue;
        const Decimal m = b.num("berft" + std::to_string(n));
        // The item's part of stbp is applied to the actual pension base: 50000 of 200000 with a
        // tbalap of 180000 gives 45000. A zero total would mean dividing by zero, so the share is
        // 0 then. The health share below works the same way with s3p and tb3alap.
        const Decimal pension = p->logical("nyjplus") && !pm.stbp.is_zero()
                                    ? (m / pm.stbp * b.num("tbalap")).round()
                                    : k_zero;
        const Decimal health = p->logical("tb3plus") && !pm.s3p.is_zero()
                                   ? (m / pm.s3p * b.num("tb3alap")).round()
                                   : k_zero;
        // Counts just the items that passed the checks above, starting from 001 for each pay
        // record, so skipped slots leave no gaps.
        const std::string jogsor = relation_number(++item);
        const std::string key = page_key(pm.madosz, pm.malkmin, jogsor);
        PageRow* found = page.find(key);
        PageRow& r = found ? *found : page.append();
        if (!found) new_page09_row(r, pm, jogsor);
        const auto entry = timedata::month_pay_item(pm.run.db, b.str("azon"), code);
        r.set("tol", entry ? entry->tol : Date());
        r.set("ig", entry ? entry->ig : Date());
        if (nyugtip == 3 || nyugtip == 4)
            r.add("ntbalap", pension);
        else
            r.add("tbalap", pension);
        r.add("tb3alap", health);
        Decimal ny8 = b.num("ny8ft").is_zero() ? k_zero : percent_of(r.num("tbalap"), "0.1");
        // evho is compared as text, which orders correctly because YYYYMM has a fixed width. For
        // "201703" the first rate applies, so a base of 45000 with both contributions deducted
        // gives 4500 + 4500 = 9000.
        if (!b.num("ny2ft").is_zero())
            ny8 += percent_of(r.num("tbalap"), pm.run.evho < "209912" ? "0.1" : "0.02");
        r.set("ny8ft", ny8);
        r.set("tb3ft", b.num("tb3ft").is_zero() ? k_zero : percent_of(r.num("tb3alap"), "0.04"));
        r.set("tb2ft", b.num("tb2ft").is_zero() ? k_zero : percent_of(r.num("tb3alap"), "0.03"));
        if (b.num("tb2ft") + h.num("nemfiz3") > k_zero) r.add("tb3amp", b.num("tb3alap"));
        r.set("tbal_jvvr", r.num("tbalap"));
        r.set("ntbal_jvvr", r.num("ntbalap"));
        labour_market(r, b.num("munjar") + b.num("valljar"));
        const bool retired = pensioner(pm);
        // Being a pensioner takes precedence over kind E or a filled fofog, and also clears
        // tb3al1; "5" remains when neither applies.
        if (b.num("tb2ft").is_zero() && b.num("tb3alap") > k_zero) {
            std::string ok = "5";
            if (retired) {
                ok = "2";
                r.set("tb3al1", 0);
            } else if (b.str("fogjel1") == "E" || !text::trim(pm.tstb.str("fofog")).empty()) {
                ok = "4";
            }
            r.set("tb2ok", ok);
        }
        if (r.num("tb3alap") > k_zero && r.num("ny8ft").is_zero() && !pm.m_mptag)
            r.set("ny8ok", "3");
        if (r.num("tb3alap") > k_zero && r.num("tb3ft").is_zero()) r.set("tb3ok", "2");
        if (r.num("mvjar").is_zero()) r.set("mvok", retired ? "4" : "2");
    }
}

void wk09a(PersonMonth& pm) {
    const auto& e = pm.eber;
    // Returns before mjogkezd is changed, so a period without bases leaves the context untouched.
    if ((e.num("ny33alap") + e.num("tbalap") + e.num("tb3alap")).is_zero()) return;
    const Date tol = e.date("tol");
    pm.mjogkezd = tol.empty() ? std::string("000000") : tol.dtos().substr(2);
    // Appends without searching, so each call makes a new row; call it once per casual period.
    // ny8ft and tb2ft are taken over as recorded, while tb3ft is worked out from the base.
    PageRow& r = pm.run.pages["09"].append();
    head(r, pm, "20", pm.mjogsore, pm.alkt.str("tnev"));
    r.set("tol", tol);
    r.set("ig", e.date("ig"));
    r.add("tbalap", e.num("tbalap"));
    r.add("tbal_jvvr", e.num("tbalap"));
    r.add("tb3alap", e.num("tb3alap"));
    r.add("ny8ft", e.num("ny8ft"));
    r.add("tb2ft", e.num("tb2ft"));
    r.set("tb3ft", percent_of(r.num("tb3alap"), "0.04"));
    if (e.num("tb2ft") > k_zero) r.add("tb3amp", e.num("tb3alap"));
    if (e.num("tb3alap") > k_zero && e.num("tb2ft").is_zero())
        r.set("tb2ok", pensioner(pm) ? "4" : "2");
    r.set("csjigen", "N");
    labour_market(r, e.num("munjar") + e.num("valljar"));
}

void wk091(PersonMonth& pm) {
    // Without a child-care fee the relation gets no row here. The head is written field by field
    // because this page has its own field names, such as adoszd and jogsord, which set_row_head
    // does not fill.
    if (pm.mgyes.is_zero()) return;
    PageTable& page = pm.run.pages["091"];
    const std::string key = page_key(pm.madosz, pm.malkmin, pm.mjogsor);
    PageRow* found = page.find(key);
    PageRow& r = found ? *found : page.append();
    if (!found) {
        r.set("adoszd", pm.madosz);
        r.set("alkmind", pm.malkmin);
        r.set("nystatd", pm.mnystat);
        r.set("jogkezdd", pm.mjogkezd);
        r.set("jogsord", pm.mjogsor);
        r.set("dnev", pm.fotorzs.str("tnev"));
    }
    r.set("told", pm.period_tol());
    r.set("igd", pm.period_ig());
    r.set("tbkif", pm.ceg.logical("tbkif") ? "1" : " ");
    r.set("csjalapd", pm.ber.num("csjalap"));
    r.set("csjoszd", percent_of(r.num("csjalapd"), "0.15"));
    // The fee adds up over the pay records of the relation, and the 10% is taken from the total.
    // The relief is limited to that contribution: a fee of 80000 gives 8000, so a relief of 12000
    // counts as 8000 and one of 5000 stays 5000. csjigend becomes "I" when any relief is left.
    r.add("gyed", pm.mgyes);
    r.set("ny8ftd", percent_of(r.num("gyed"), "0.1"));
    r.set("nemfiz10d", std::min(r.num("ny8ftd"), pm.havi.num("nemfiz10")));
    r.set("csjigend", r.num("nemfiz10d") > k_zero ? "I" : "N");
}

} // namespace dax::returns
