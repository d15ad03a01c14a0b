/*
 * Prepares what the tests of the EJI imports share: the code tables, the input workbooks and the
 * runs of the form. A test takes person() or royalty() with a few cells changed, turns such rows
 * into a file with workbook(), passes its path to run() and reads the outcome with column() or
 * count(). The workbooks carry no titles, so the two column lists alone decide what a cell means;
 * their order must stay the one in which the import reads the cells.
 */
#pragma once
// A firm on March 2017 with the code rows that the EJI imports check (paying place 2,
// collection place "5420", cost place "541"), automatic numbering on, and writers of the
// personal and royalty workbooks: a valid row of each, changed cell by cell by the tests.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/workstation.h"
#include "core/text.h"
#include "forms/report_output.h"
#include "platform/sheet/xlsx_writer.h"
#include "platform/store/cursor.h"
#include "service/eji_form.h"
#include "support/firm_month.h"
#include "support/numbered_employee.h"

namespace dax::service {

class EjiData : public testing::FirmMonthData {
protected:
    using Cells = std::map<std::string, std::string>;

    EjiData() : FirmMonthData("201703") {
        // The code rows a clerk completes before the first takeover.
        add("apeho", {{"kod", std::string("HUN")}, {"megn", std::string("Magyarország")}});
        add("oepo", {{"kod", std::string("HU")}, {"megn", std::string("Magyarország")}});
        add("alkmin", {{"kod", std::string("41")}, {"megn", std::string("Hallgató")}});
        add("oepb", {{"kod", std::string("1202")}, {"megn", std::string("Hallgató")}});
        add("fogjel", {{"kod", std::string("E")}, {"megn", std::string("Egyéb")}});
        add("cskod", {{"kod", std::string("1")}, {"megn", std::string("Nőtlen, hajadon")}});
        add("berszkod", {{"kod", std::string("11")}, {"megn", std::string("Havibéres")}});
        // Codes are stored aligned to the right, three characters wide in berkod and two in
        // levkod. The workbook rows give them without blanks, as in kod1 with "1".
        add("berkod", {{"kod", std::string("  1")}, {"megn", std::string("Jutalom")}});
        add("berkod", {{"kod", std::string("  5")}, {"megn", std::string("Vezetői pótlék")}});
        add("levkod", {{"kod", std::string(" 5")}, {"megn", std::string("Kölcsön")}});
        add("levkod", {{"kod", std::string("12")}, {"megn", std::string("Étkezés")}});
        add("levkod", {{"kod", std::string("99")}, {"megn", std::string("Átutalás")}});
        // These three tables are keyed by cazon as well as by code. ABC is also how the azon
        // values in the sample rows begin.
        add("fizhkod", {{"cazon", std::string("ABC")}, {"kod", std::string("2")}});
        add("gyhely", {{"cazon", std::string("ABC")}, {"kod", std::string("5420")}});
        add("khelykod", {{"cazon", std::string("ABC")}, {"kod", std::string("541")}});
        platform::store::Cursor ceg = db_->cursor("ceg");
        // replace writes to the record the cursor stands on, so it is first placed on the top one.
        ceg.go_top();
        ceg.replace("azonmx", Decimal(-1));
    }

    // The place in the list is the column of the sheet: dnev, the second name, is written to the
    // second column. The list is built once, at the first call.
    static const std::vector<std::string>& personal_columns() {
        static const std::vector<std::string> c = {
            "spazon",  "dnev",   "dnev1",  "dnev2", "lnev",   "lnev1",   "lnev2",    "enev",
            "enev1",   "neme",   "titul",  "anev",  "anev1",  "taj",     "adosz",    "szhely",
            "szido",   "cskod",  "belep",  "tipus", "oepjog", "allamp",  "allampe",  "berkod",
            "fogjel1", "alkmin", "fh",     "nap",   "gyhely", "besdat1", "fjeldat1", "airsz",
            "avaros",  "autca",  "kozter", "hazsz", "datum",  "feorsz",  "ekhotip",  "azon"};
        return c;
    }
    // Up to three pairs of code and amount, kod1 with ft1 to kod3 with ft3, lie side by side; the
    // sample row fills only the first pair.
    static const std::vector<std::string>& royalty_columns() {
        static const std::vector<std::string> c = {
            "evho", "spazon", "adosz", "khely", "bizt",   "nyktg",  "nyugtip", "kod1", "ft1",
            "kod2", "ft2",    "kod3",  "ft3",   "levkod", "levmer", "azon",    "dnev"};
        return c;
    }

    // A personal row that passes every check: the defaults fill the blank codes.
    static Cells person(Cells changes = {}) {
        Cells c = {{"spazon", "E1"},
                   {"dnev", "Kiss"},
                   {"dnev1", "Anna"},
                   {"lnev", "Kiss"},
                   {"lnev1", "Anna"},
                   {"neme", "nő"},
                   {"anev", "Nagy"},
                   {"anev1", "Mária"},
                   {"taj", "123456788"},
                   {"adosz", "8414090001"},
                   {"szhely", "Pécs"},
                   {"szido", "1980.05.17"},
                   {"cskod", "1"},
                   {"belep", "2017.03.01"},
                   {"besdat1", "2017.03.01"},
                   {"fjeldat1", "2017.03.01"},
                   {"airsz", "7621"},
                   {"avaros", "Pécs"},
                   {"autca", "Király"},
                   {"kozter", "utca"},
                   {"hazsz", "5"},
                   {"datum", "2017.03.01"},
                   {"feorsz", "2117"},
                   {"azon", "ABC000000000777"}};
        // A change replaces a sample cell or adds a new one, and an empty text blanks it:
        // person({{"taj", ""}}) is the sample without a taj. A key that is not in the column list
        // never reaches the workbook, so a misspelt name goes unnoticed.
        for (auto& [k, v] : changes)
            c[k] = v;
        return c;
    }
    // spazon, adosz and azon are the same as in person(), so by default both rows speak of one
    // employee. A test that changes one of them in one row only breaks that link.
    static Cells royalty(Cells changes = {}) {
        Cells c = {{"evho", "2017.03"}, {"spazon", "E1"},   {"adosz", "8414090001"},
                   {"khely", "541"},    {"bizt", "I"},      {"nyktg", "20"},
                   {"nyugtip", "0"},    {"kod1", "1"},      {"ft1", "50000"},
                   {"levkod", "12"},    {"levmer", "3000"}, {"azon", "ABC000000000777"}};
        for (auto& [k, v] : changes)
            c[k] = v;
        return c;
    }

    // A workbook of the rows by position; its first row is the first row of data.
    std::string workbook(const std::vector<std::string>& columns, const std::vector<Cells>& rows,
                         const std::string& name = {}) {
        // Without a name the files are numbered eji1.xlsx, eji2.xlsx and so on, so several
        // workbooks of one test do not overwrite each other. A name given by the caller is used as
        // it is.
        const auto path =
            work_.path() / (name.empty() ? "eji" + std::to_string(++sheets_) + ".xlsx" : name);
        std::vector<platform::sheet::SheetColumn> heads;
        // The writer takes its first line as column headings, so the first data row is passed in
        // that place. rows must therefore hold at least one row; front() on an empty vector is
        // undefined.
        for (const std::string& col : columns)
            heads.push_back({rows.front().count(col) ? rows.front().at(col) : std::string()});
        platform::sheet::XlsxWriter w(path, heads);
        // Starts at 1 because row 0 has already gone out as the headings. For a single row the
        // loop body does not run.
        for (std::size_t r = 1; r < rows.size(); ++r) {
            platform::sheet::Row row(columns.size());
            // Cells are looked up by column name, so a column missing from the row keeps its place
            // as a default cell and the later ones do not shift.
            for (std::size_t i = 0; i < columns.size(); ++i)
                if (rows[r].count(columns[i])) row[i] = rows[r].at(columns[i]);
            w.row(row);
        }
        w.commit();
        return path.string();
    }

    std::unique_ptr<EjiForm> open_form() {
        // A fixed day, 2 April 2017, stands in for the clock, so results do not depend on when the
        // tests run.
        auto f = std::make_unique<EjiForm>(app_, [] { return Date(2017, 4, 2); });
        // The form is given only the address of host_, so it must not be used after the fixture
        // has gone.
        f->set_report_host(&host_);
        EXPECT_TRUE(f->open(ui_));
        return f;
    }
    // One run of an import over a workbook: the question answered yes, the file chosen.
    void run(EjiForm& f, const std::string& button, const std::string& file) {
        // Both answers have to be queued before the press, which uses them up.
        ui_.answer(true).answer_file(file);
        f.press(button, ui_);
    }

    // The name of a work table includes the workstation, so the tests ask for it under GEP1.
    std::string work(const char* code) { return app::work_table_name("GEP1", code); }
    // The values of one field of a table's rows in record order, as text: texts trimmed at the
    // right, numbers with their field's decimals.
    std::vector<std::string> column(const std::string& table, const std::string& field) {
        std::vector<std::string> out;
        platform::store::Cursor c = db_->cursor(table);
        // Taken from the table's definition, so an amount appears with all the decimals of its
        // field even when they are zero. The field must exist in the table.
        const int decimals = c.def().field(field)->decimals;
        for (c.go_top(); !c.eof(); c.skip()) {
            // The value holds one of several types, tried in turn: text, number, date. What is
            // left is read as a logical value, and std::get throws if it is something else.
            const platform::store::Value v = c.get(field);
            if (const auto* s = std::get_if<std::string>(&v))
                out.push_back(text::trim_right(*s));
            else if (const auto* d = std::get_if<Decimal>(&v))
                out.push_back(d->str(decimals));
            else if (const auto* d = std::get_if<Date>(&v))
                out.push_back(d->str());
            else
                out.push_back(std::get<bool>(v) ? "T" : "F");
        }
        return out;
    }
    // Counts by fetching all the rows, which is fine for small test tables. The signed result can
    // be compared with a plain integer without a warning about signedness.
    long count(const std::string& table) { return static_cast<long>(rows(table).size()); }

    forms::ScriptedLstHost host_;
    // Number of the last workbook that was named automatically; workbook() raises it before use,
    // so the first is 1.
    int sheets_ = 0;
};

} // namespace dax::service
