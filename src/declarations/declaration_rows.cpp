/*
 * Builds the rows that pre-fill the printed declarations and appends them to a work table.
 * fields_of is the one list of columns per layout: declaration_table creates the table from it and
 * DeclarationReader::row filters its values by it, so the two agree. write_declarations first
 * reads all employees into memory, asking the reader whether each is selected, and then writes the
 * rows in one transaction. The reader's cursors move with each call, so its answers hold for the
 * employee just passed in.
 */
#include "declarations/declaration_rows.h"

#include "core/text.h"
#include "employees/dependants_list.h"
#include "schema/widths.h"

namespace dax::declarations {

namespace store = platform::store;
using employees::joined;
using store::C;
using store::D;

namespace {

// The firm's and the employee's fields in the order most layouts begin and end with.
std::vector<store::FieldDef> firm_head() {
    return {C("cegnev", 40).cut(), C("irsz", 4), C("varos", 20).cut(), C("utca", 20).cut()};
}
std::vector<store::FieldDef> home() {
    return {C("rmez", 20), C("airsz", 4), C("avaros", 20).cut(), C("autca", 20).cut()};
}
void add(std::vector<store::FieldDef>& f, std::vector<store::FieldDef> more) {
    f.insert(f.end(), more.begin(), more.end());
}

// A column added here also needs a value of the same name in DeclarationReader::row, or it is left
// out of the row without any error.
std::vector<store::FieldDef> fields_of(Layout layout) {
    std::vector<store::FieldDef> f = firm_head();
    switch (layout) {
    case Layout::Base:
    case Layout::PensionFund:
        add(f, {C("adoig", 11), C("dnev", 32).cut()});
        add(f, home());
        add(f, {C("adosz", 11)});
        if (layout == Layout::PensionFund) add(f, {C("taj", 9)});
        break;
    case Layout::Costs:
    case Layout::ChildBenefit:
        add(f, {C("hazsz", 7), C("adoig", 11), C("dnev", 32).cut(), C("anev", 32).cut(),
                C("szhely", 30), D("szido")});
        if (layout == Layout::Costs) add(f, {C("madoig", 11)});
        add(f, home());
        add(f, {C("adosz", 11)});
        break;
    case Layout::FirstMarriage:
    case Layout::Untaxed:
    case Layout::OldFamily:
        add(f, {C("adoig", 11), C("dnev", 32).cut(), C("anev", 32).cut(), C("szhely", 30),
                D("szido")});
        add(f, home());
        add(f, {C("adosz", 11)});
        if (layout == Layout::Untaxed) add(f, {C("taj", 9)});
        break;
    case Layout::Leave:
        add(f, {C("adoig", 11), C("dnev", 32).cut()});
        add(f, home());
        add(f, {C("taj", 10), C("anev", 40).cut(), C("szhely", 30), C("adosz", 11)});
        break;
    case Layout::FamilyAllowance:
        // The numbered dependant columns and xx get no value from DeclarationReader::row;
        // fill_slots adds them afterwards. There are five slots, the same number that fill_slots
        // writes.
        add(f, {C("adoig", 11), C("dnev", 32).cut(), C("rmez", 20), C("adosz", 11)});
        for (int i = 1; i <= 5; ++i)
            f.push_back(C("eltnev" + std::to_string(i), 40));
        f.push_back(C("xx", 1));
        for (int i = 1; i <= 5; ++i)
            f.push_back(C("eltadosz" + std::to_string(i), 20));
        for (int i = 1; i <= 5; ++i)
            f.push_back(C("eltadat" + std::to_string(i), 80));
        break;
    case Layout::Ny29:
        add(f, {C("hazsz", 10), C("ktjell", 10), C("adoig", 11), C("dnev", 32).cut(),
                C("anev", 32).cut(), C("lnev", 32).cut(), C("rmez", 20), C("airsz", 4),
                C("avaros", 20).cut(), C("autca", 30).cut(), C("szhely", 20), D("szido"),
                C("adosz", 11)});
        break;
    case Layout::Information:
        // Assigned and not added: this layout drops the firm's address and begins with its own
        // columns.
        f = {C("cegnev", 40).cut(), C("cazon", 3), C("rmez", 20), C("dnev", 32).cut(),
             C("adosz", 11)};
        break;
    }
    return f;
}

std::string trimmed(const store::Cursor& c, const char* field) {
    return text::trim(c.str(field));
}

} // namespace

store::TableDef declaration_table(std::string name, Layout layout) {
    return {std::move(name), fields_of(layout), {{"rmez", "rmez"}}};
}

std::string employee_name(const store::Cursor& f) {
    // The title and the family name are concatenated without a blank, so a blank has to be part of
    // neither; joined then sets the given names apart.
    return joined({trimmed(f, "titul") + trimmed(f, "dnev"), f.str("dnev1"), f.str("dnev2")});
}

std::string sort_key(const store::Cursor& f) {
    // The name part is padded to five characters so that the employee key begins at the same place
    // in each key. "Kis" becomes "Kis" and two blanks before the key; unpadded, the key's
    // characters would be compared with the letters of longer names.
    return text::pad_right(text::left(f.str("nevind"), 5), 5) +
           text::pad_right(f.str("azon"), schema::k_azon_width);
}

bool taxed_as_foreigner(store::Cursor& tkieg, const std::string& azon) {
    // An employee without any tkieg record counts as not foreign-taxed, and adolev is read only
    // once a record has been found.
    return employees::go_latest(tkieg, text::pad_right(azon, schema::k_azon_width)) &&
           tkieg.num("adolev") == Decimal(3);
}

DeclarationReader::DeclarationReader(store::Database& db, const std::string& cazon)
    : ceg_(db.cursor("ceg")), tkieg_(db.cursor("tkieg")), tstb_(db.cursor("tstb")) {
    ceg_.set_order("cazon");
    // Positions ceg_ once for the whole run. The result is not tested here; row checks for the end
    // of the table and leaves the firm's columns blank if the firm was not found.
    ceg_.seek_exact(text::pad_right(cazon, schema::k_cazon_width));
    tstb_.set_order("azon");
}

bool DeclarationReader::seek_tstb(const std::string& azon) {
    return tstb_.seek_exact(azon);
}

// Not const, because two of the rules move tkieg_ or tstb_ to the employee. The cursor passed in
// is left where it stands.
bool DeclarationReader::selected(const store::Cursor& f, Selection rule) {
    switch (rule) {
    case Selection::All:
        return true;
    case Selection::NotForeignTaxed:
        return !taxed_as_foreigner(tkieg_, f.str("azon"));
    case Selection::NotAlkmin41:
        return text::trim(f.str("alkmin")) != "41";
    case Selection::EmployerSettles:
        // An employee without a tstb record is passed over, and the seek has to come first, as
        // forras would otherwise be read from another record.
        return seek_tstb(f.str("azon")) && tstb_.num("forras") == Decimal(1);
    }
    return true;
}

std::map<std::string, store::Value> DeclarationReader::row(const store::Cursor& f, Layout layout) {
    const store::Cursor& g = ceg_;
    const bool firm = !g.eof();
    auto firm_str = [&](const char* field) { return firm ? g.str(field) : std::string(); };
    // The street column takes up the address parts that have no column of their own in the layout.
    // Costs and ChildBenefit have a separate hazsz, so only ktjell joins the street; Ny29 has
    // both, so the street stands alone; the others get all three parts in one.
    std::string utca;
    if (layout == Layout::Costs || layout == Layout::ChildBenefit)
        utca = joined({firm_str("utca"), firm_str("ktjell")});
    else if (layout == Layout::Ny29)
        utca = firm_str("utca");
    else
        utca = joined({firm_str("utca"), firm_str("ktjell"), firm_str("hazsz")});
    const std::string anev = layout == Layout::Leave
                                 ? joined({f.str("anev"), f.str("anev1")})
                                 : joined({f.str("anev"), f.str("anev1"), f.str("anev2")});
    // Holds the values for all layouts together; the loop at the end picks those the layout has.
    // Here adoig is the firm's number and madoig the employee's, though both come from a field
    // called adoig.
    std::map<std::string, store::Value> all = {
        {"cegnev", firm_str("nev")},
        {"cazon", firm_str("cazon")},
        {"irsz", firm_str("irsz")},
        {"varos", firm_str("varos")},
        {"utca", utca},
        {"hazsz", firm_str("hazsz")},
        {"ktjell", firm_str("ktjell")},
        {"adoig", firm_str("adoig")},
        {"dnev", employee_name(f)},
        {"anev", anev},
        {"szhely", f.str("szhely")},
        {"szido", f.date("szido")},
        {"madoig", f.str("adoig")},
        {"rmez", sort_key(f)},
        {"airsz", f.str("airsz")},
        {"avaros", f.str("avaros")},
        {"autca", joined({f.str("autca"), f.str("kozter"), f.str("hazszam")})},
        {"adosz", f.str("adosz")},
        {"taj", f.str("taj")},
    };
    if (layout == Layout::Ny29) {
        // A man without a birth family name was born under his own name; a woman without one
        // gets a blank birth name.
        const bool has = seek_tstb(f.str("azon"));
        const std::string lnev = has ? trimmed(tstb_, "lnev") : std::string();
        all["lnev"] =
            lnev.empty() && f.num("neme") == Decimal(1)
                ? joined({f.str("dnev"), f.str("dnev1"), f.str("dnev2")})
                : (has ? joined({tstb_.str("lnev"), tstb_.str("lnev1"), tstb_.str("lnev2")})
                       : std::string());
    }
    std::map<std::string, store::Value> out;
    for (const store::FieldDef& d : fields_of(layout)) {
        // Columns without a value here, such as eltnev1, are simply absent from the row.
        const auto it = all.find(d.name);
        if (it != all.end()) out.insert(*it);
    }
    return out;
}

int write_declarations(store::Database& db, const std::string& table, const std::string& cazon,
                       const std::vector<std::int64_t>& recnos, Layout layout, Selection selection,
                       const RunProgress& progress) {
    std::vector<std::map<std::string, store::Value>> rows;
    {
        // This block ends the reading run and closes its cursors before the transaction begins. As
        // nothing is written until then, an exception while reading leaves the work table as it
        // was.
        store::ReadingRun reading(db);
        DeclarationReader reader(db, cazon);
        store::Cursor f = db.cursor("fotorzs");
        long done = 0;
        for (std::int64_t rec : recnos) {
            f.go(rec);
            // Called before the selection, so employees who are passed over count too and done
            // ends at the size of the range.
            progress(layout == Layout::Ny29
                         ? text::trim(f.str("tnev"))
                         : text::trim(f.str("dnev")) + " " + text::trim(f.str("dnev1")),
                     ++done, static_cast<long>(recnos.size()));
            if (reader.selected(f, selection)) rows.push_back(reader.row(f, layout));
            reading.renew();
        }
    }
    store::Transaction tx(db);
    store::Cursor w = db.cursor(table);
    for (const auto& r : rows)
        w.append(r);
    tx.commit();
    // Counts the rows written: with ten employees in the range and two passed over it is 8.
    return static_cast<int>(rows.size());
}

} // namespace dax::declarations
