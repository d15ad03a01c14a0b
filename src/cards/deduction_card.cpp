/*
 * Lists the deductions found in the twelve `levkod`/`levert` slot pairs of each pay record of the
 * year. `build_deduction_card` walks the months of an employee in `ber`, keeps the slots whose
 * code is ticked, and looks each one up in `levonas` (schedule) and `levbont` (components) by
 * month key and slot number. A slot yields either one line or a line per component. The lines
 * gather in memory and go to the work table after the reading has ended.
 */
#include "cards/deduction_card.h"

#include <utility>

#include "certificates/leaver_papers.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::cards {

namespace store = platform::store;
using certificates::WorkRow;

namespace {

using store::C;
using store::D;
using store::N;

// Three characters is the width of `kod` and of the slot part at the end of the `levonas` and
// `levbont` keys, so shorter numbers need the padding to be found.
std::string slot_text(int code) {
    return text::pad_left(std::to_string(code), 3);
}

} // namespace

// The tag sorts by person, then slot number, then month, so the months of one deduction follow
// each other on the card.
store::TableDef deduction_card_table(std::string name) {
    // The amounts, the reference and the planned amount are as wide as the fields they come
    // from, so that none is cut.
    return {std::move(name),
            {C("abcaz", 20), C("dnev", 35).cut(), D("kilepdat"), C("cegnev", 40).cut(), C("kod", 3),
             C("evho", 6), C("megn", 20), D("levdat"), N("levosz", 12), N("levsz", 6, 2),
             C("levked", 40), C("levcim", 40), C("levkiad", 40), C("levhiv", 50),
             C("levbank", schema::k_bank_width), C("megnb", 30), N("ft", 12), N("terv", 12)},
            {{"abcaz", "abcaz+kod+evho"}}};
}

int build_deduction_card(store::Database& db, const DeductionCardRun& run) {
    std::vector<WorkRow> rows;
    {
        store::ReadingRun reading(db);
        std::string cegnev;
        {
            store::Cursor ceg = db.cursor("ceg");
            // Without a row for the firm the name stays empty and the card is still built.
            if (certificates::seek_row(ceg, "cazon",
                                       text::pad_right(run.cazon, schema::k_cazon_width)))
                cegnev = ceg.str("nev");
        }
        std::vector<std::string> slot_fields;
        std::vector<std::string_view> fields = {"azon"};
        // The names go in pairs: slot `n` has its code field at index 2n and its amount field at
        // 2n + 1. Slot 3, for example, uses indexes 6 and 7.
        for (int n = 0; n <= 11; ++n) {
            slot_fields.push_back("levkod" + std::to_string(n));
            slot_fields.push_back("levert" + std::to_string(n));
        }
        // `fields` holds views into the strings of `slot_fields`, so it is filled after that
        // vector is complete. Growing the vector later would move the strings and leave the views
        // dangling.
        for (const std::string& s : slot_fields)
            fields.push_back(s);
        store::Cursor ber = db.cursor("ber");
        ber.read_fields(fields);
        ber.set_order("azon");
        store::Cursor f = db.cursor("fotorzs");
        store::Cursor levkod = db.cursor("levkod");
        store::Cursor levonas = db.cursor("levonas");
        store::Cursor levbont = db.cursor("levbont");
        levbont.set_order("azon");
        const std::string year = std::to_string(run.year);
        for (std::int64_t recno : run.employees) {
            f.go(recno);
            if (f.eof()) continue;
            run.progress(text::trim(f.str("tnev")));
            const std::string azon = f.str("azon");
            // The first five characters of `nevind` put the cards in name order, and the `azon`
            // after them keeps namesakes apart.
            const WorkRow person = {{"abcaz", text::left(f.str("nevind"), 5) + azon},
                                    {"dnev", f.str("tnev")},
                                    {"cegnev", cegnev}};
            // The seek finds the first pay record of the employee, and the prefix test ends the
            // walk at the next employee. It passes through the records of other years too.
            for (bool found = ber.seek(azon);
                 found && !ber.eof() && text::starts_with(ber.str("azon"), azon); ber.skip()) {
                const std::string key = ber.str("azon");
                // The key is the `azon` followed by year and month, so the four characters after
                // the `azon` are the year.
                if (text::substr(key, schema::k_azon_width, 4) != year) continue;
                for (int n = 0; n <= 11; ++n) {
                    const int slot = static_cast<int>(ber.num(slot_fields[2 * n]).int_part());
                    if (slot == 0) continue;
                    // Dropping the last digit gives the two-digit code: slots 121 and 122 both
                    // belong to the ticked code 12, while `kod` keeps the full number and so keeps
                    // them apart.
                    const int code = slot / 10;
                    if (run.codes.count(code) == 0) continue;
                    // Each slot starts from a fresh copy, so no schedule data of one slot carries
                    // over to the next.
                    WorkRow line = person;
                    line["kod"] = slot_text(slot);
                    if (certificates::seek_row(levkod, "kod",
                                               text::pad_left(std::to_string(code), 2)))
                        line["megn"] = levkod.str("megn");
                    const bool scheduled =
                        certificates::seek_row(levonas, "azon", key + slot_text(slot));
                    if (scheduled)
                        for (const char* c : {"levkiad", "levhiv", "levosz", "levsz", "levdat"})
                            line[c] = levonas.get(c);
                    // The components that follow the scheduled row under its key and code.
                    std::vector<WorkRow> components;
                    Decimal deducted;
                    // The walk stays within one month key and one slot. Components are looked up
                    // just for a scheduled deduction.
                    if (scheduled)
                        for (bool any = levbont.seek(key + slot_text(slot));
                             any && !levbont.eof() && levbont.str("azon") == key &&
                             levbont.num("levkod") == Decimal(slot);
                             levbont.skip()) {
                            const Decimal teny = levbont.num("teny");
                            deducted += teny;
                            if (teny.is_zero()) continue;
                            WorkRow component = line;
                            component["ft"] = teny;
                            component["evho"] =
                                text::right(levbont.str("azon"), schema::k_evho_width);
                            component["levked"] = levbont.str("knev");
                            component["levcim"] = levbont.str("kcim");
                            component["levbank"] = levbont.str("bank");
                            component["megnb"] = levbont.str("megn");
                            component["terv"] = levbont.num("terv");
                            components.push_back(std::move(component));
                        }
                    // Components that were deducted replace the slot's own amount, so nothing is
                    // listed twice: 3000 and 2000 give two lines and the 5000 of the slot is not
                    // added. When there are no components, or their sum is zero, the slot gives a
                    // single line with its amount from `ber`.
                    if (deducted.is_zero()) {
                        line["ft"] = ber.num(slot_fields[2 * n + 1]);
                        if (scheduled) {
                            line["evho"] = text::right(levonas.str("azon"), schema::k_evho_width);
                            line["levked"] = levonas.str("levked");
                            line["levcim"] = levonas.str("levcim");
                            line["levbank"] = levonas.str("levbank");
                        }
                        rows.push_back(std::move(line));
                    } else {
                        for (WorkRow& p : components)
                            rows.push_back(std::move(p));
                    }
                }
            }
            reading.renew();
        }
    }
    // Written after the block above, when the reading run and its cursors are gone.
    const int written = certificates::write_work_table(db, deduction_card_table(run.table), rows);
    run.progress("");
    return written;
}

} // namespace dax::cards
