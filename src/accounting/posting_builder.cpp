#include "accounting/posting_builder.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <unordered_map>

#include "accounting/posting_rules.h"
#include "app/workstation.h"
#include "core/text.h"
#include "engine/employer_charges.h"
#include "engine/record_values.h"
#include "engine/szocho_by_kind.h"
#include "payslips/analytics_frame.h"
#include "payslips/monthly_list.h"
#include "platform/store/cursor.h"
#include "platform/store/database.h"
#include "platform/store/dbf/dbf.h"
#include "schema/widths.h"
#include "setup/tax_rates.h"

namespace dax::accounting {

namespace store = platform::store;
using engine::RecordValues;

namespace {

constexpr int k_code_width = 7;
constexpr int k_msz_width = 8;

// Appends `s` padded or cut to `w` characters, as text::pad_right gives it; plain ASCII, as
// the codes of a row key mostly are, is appended in place.
void append_padded(std::string& out, std::string_view s, std::size_t w) {
    for (char c : s)
        if (static_cast<unsigned char>(c) >= 0x80) {
            out += text::pad_right(s, w);
            return;
        }
    const std::size_t n = std::min(s.size(), w);
    out.append(s.substr(0, n));
    out.append(w - n, ' ');
}

namespace rates = setup::rates;
const Decimal k_p015 = Decimal::parse("0.015");
const Decimal k_p24 = Decimal::parse("0.24");
const Decimal k_p02 = Decimal::parse("0.02");
const Decimal k_p01 = Decimal::parse("0.01");

// A product of a base and a rate, rounded to whole forints on its own.
Decimal pct(Decimal base, Decimal rate) {
    return (base * rate).round();
}

// The pay-record fields that pay_items() and pay_lines() read themselves, by their place in
// k_ber_names: their positions are looked up once per run.
namespace bf {
enum Field : int {
    azon,
    alkmin,
    khely,
    gyhely,
    beskat,
    berido,
    berdb,
    berfizun,
    berszab,
    bertan,
    bertvtav,
    alloft,
    allotft,
    mozber,
    bszber,
    ny2ft,
    ny6ft,
    ny8ft,
    kidft,
    tb3ft,
    tb2ft,
    jovado,
    szaksz,
    munjar,
    valljar,
    e04alap,
    ekhoalap,
    kerek,
    kifiz,
    ny15alap,
    kimft,
    kimgyf,
    eho10a,
    eg11alap,
    eho27a,
    eho27b,
    tbalap,
    ny33alap,
    count
};
} // namespace bf
constexpr std::array<std::string_view, bf::count> k_ber_names = {
    "azon",    "alkmin",   "khely",    "gyhely", "beskat",  "berido",   "berdb",  "berfizun",
    "berszab", "bertan",   "bertvtav", "alloft", "allotft", "mozber",   "bszber", "ny2ft",
    "ny6ft",   "ny8ft",    "kidft",    "tb3ft",  "tb2ft",   "jovado",   "szaksz", "munjar",
    "valljar", "e04alap",  "ekhoalap", "kerek",  "kifiz",   "ny15alap", "kimft",  "kimgyf",
    "eho10a",  "eg11alap", "eho27a",   "eho27b", "tbalap",  "ny33alap"};

struct FdRow {
    std::string honap, rm1, megn1, rm2, megn2, megn3, megn4, megn5, tfk, kfk, khely, gyhely, qubi,
        msz;
    bool mpy = false;
    Decimal ft;
};

struct Firm {
    std::string cegnev, irsz, varos, utca, adoig, torzs;
    RecordValues row;
};

struct ItemFlags {
    bool oszjarplus = false, berbol = false, ktgbol = false, eredmeny = false;
};

class Builder {
public:
    Builder(store::Database& db, const PostingRun& run)
        : db_(db), reading_(db), run_(run), rules_(RuleSet::load(db, run.rule_firm)),
          firm_code_(text::pad_right(run.cazon, schema::k_cazon_width)),
          one_month_(run.mxtol == run.mxig), tolig_(range_text(run.mxtol, run.mxig)) {
        const payslips::FirmLines f = payslips::firm_lines(db, run.cazon);
        firm_.cegnev = f.cegnev;
        firm_.irsz = f.irsz;
        firm_.varos = f.varos;
        firm_.utca = text::left(f.street(), 20);
        firm_.adoig = f.adoig;
        firm_.torzs = f.torzs;
        store::Cursor c = db.cursor("ceg");
        c.set_order("cazon");
        c.seek_exact(firm_code_);
        firm_.row = RecordValues::read(c);
        store::Cursor k = db.cursor("kkonst");
        kkonst_ = RecordValues::read(k);
    }

    // `fld3`: the pay records' amounts split by the add-on's work numbers.
    void use_work_numbers(const WorkNumbers& wn) { wn_ = &wn; }

    void pay_records();
    void casual_periods();
    void company_taxes();
    const std::map<std::string, FdRow>& rows() const { return rows_; }

private:
    void section(const char* rm1) {
        rm1_ = rm1;
        megn1_ = rm1_ == "01"   ? "Járandóságok"
                 : rm1_ == "02" ? "Levonások"
                                : "Munkáltatót terhelő kifizetések";
    }
    void start_source(const std::string& month) {
        step_ = 0;
        month_ = month;
        section("01");
        megn2_ = {};
        megn3_.clear();
        tfk_ = {};
        kfk_ = {};
        mpy_ = false;
    }
    void accounts_of(const PostingRule* r) {
        tfk_ = r ? std::string_view(r->tfk) : std::string_view();
        kfk_ = r ? std::string_view(r->kfk) : std::string_view();
    }
    // The rule of a line code (up to three characters): a record posts some forty lines, each
    // looked up in the rule set once per run.
    const PostingRule* line_rule(std::string_view line) {
        if (line.empty() || line.size() > 3) return rules_.line(line);
        std::uint32_t packed = static_cast<std::uint32_t>(line.size());
        for (std::size_t i = 0; i < line.size(); ++i)
            packed |= static_cast<std::uint32_t>(static_cast<unsigned char>(line[i]))
                      << (8 * i + 8);
        // A small table of the answers, each slot holding the last code that fell into it.
        LineSlot& slot = line_rules_[(packed * 2654435761u) >> 24];
        if (slot.packed != packed) slot = {packed, rules_.line(line)};
        return slot.rule;
    }

    // `fld2s`: the amount on a line row; "340*" posts on line "340" without cost-centre rows.
    void fld2s(std::string_view given, Decimal amount) {
        const bool star = given.size() > 3 && given[3] == '*';
        const std::string_view line = given.substr(0, 3);
        amount_ = amount;
        megn3_.clear();
        detail_.assign(line);
        const PostingRule* r = line_rule(line);
        megn2_ = r ? std::string_view(r->megn) : std::string_view();
        accounts_of(r);
        if (r && r->khbont && !star && ((line != "010" && line != "011") || kell_)) fld2u(true);
        fld2u(false);
    }
    // `fld2p`: a pay item's amount on its detail row under the line.
    void fld2p(const std::string& line, int kod, Decimal amount) {
        amount_ = amount;
        line_name(line);
        const PostingRule* r = rules_.item(kod);
        megn3_ = r ? r->megn : std::string();
        accounts_of(r);
        detail_ = line + text::pad_left(std::to_string(kod), 3);
        if (r && r->khbont) fld2u(true);
        fld2u(false);
    }
    // `fld2l`: a deduction's amount on its detail row; the rule is that of the deduction's kind,
    // the first two of its three digits.
    void fld2l(const std::string& line, int kod, Decimal amount) {
        amount_ = amount;
        line_name(line);
        const PostingRule* r = rules_.deduction_kind(kod / 10);
        megn3_ = r ? r->megn : std::string();
        accounts_of(r);
        detail_ = line + text::pad_left(std::to_string(kod), 3);
        if (r && r->khbont) fld2u(true);
        fld2u(false);
    }
    // `fld2a`: the amount on a row of a fixed name, without accounts or cost-centre rows.
    void fld2a(const std::string& code, Decimal amount) {
        amount_ = amount;
        detail_ = code;
        tfk_ = {};
        kfk_ = {};
        fld2u(false);
    }
    void line_name(const std::string& line) {
        if (const PostingRule* r = line_rule(line))
            megn2_ = r->megn;
        else if (!group_header_line(line))
            megn2_ = {};
    }
    bool work_number_set() const { return !text::is_blank(msz_); }
    // `fld3kt1`: the work-number employer charges of one work-number amount, out of what is left
    // of the record's contribution base.
    void fld3kt1(Decimal a) {
        if (budget_.is_zero() || a.is_zero()) return;
        Decimal base;
        const Decimal diff = budget_ - a;
        if (diff <= Decimal(10) && diff >= Decimal(-10)) {
            base = budget_;
            budget_ = Decimal();
        } else {
            base = a;
            budget_ = std::max(Decimal(), diff);
        }
        if (base <= Decimal()) return;
        fld2s("230", pct(base, k_p24));
        fld2s("250", pct(base, k_p02));
        fld2s("262", pct(base, k_p01));
    }
    // `fld2u`: finds or appends the row of the current key and adds the amount. An amount
    // posted under a work number (`fld3u`) goes to the work-number row of its line, cost centre
    // and work number, with the rule's accounts; no total or cost-centre row.
    void fld2u(bool by_centre) {
        const bool work = wn_ && work_number_set();
        if (work && by_centre) return;
        // Pay records post their lines in the same order: when this step of the source before
        // had the same parts of the key, it found the row this one goes to.
        const std::string_view centre_of = work         ? std::string_view(src_khely_)
                                           : !by_centre ? std::string_view()
                                           : run_.by_collection_place
                                               ? std::string_view(src_gyhely_)
                                               : std::string_view(src_khely_);
        const std::string_view msz_of = work ? std::string_view(msz_) : std::string_view();
        const int mode = work ? 2 : by_centre ? 1 : 0;
        if (step_ < recent_.size()) {
            const Recent& r = recent_[step_];
            if (r.mode == mode && r.detail == detail_ && r.rm1 == rm1_ && r.centre == centre_of &&
                r.msz == msz_of && (!one_month_ || r.month == month_)) {
                r.row->ft += amount_;
                ++step_;
                return;
            }
        }
        // The key is made in a buffer kept from call to call: a record posts some sixty amounts.
        std::string& key = key_;
        key.clear();
        if (one_month_) key += month_;
        key += rm1_;
        const std::size_t code_at = key.size();
        append_padded(key, detail_, k_code_width);
        const std::size_t code_width = key.size() - code_at;
        const std::size_t centre_at = key.size();
        if (work) {
            append_padded(key, src_khely_, k_code_width);
        } else if (by_centre) {
            append_padded(key, run_.by_collection_place ? src_gyhely_ : src_khely_, k_code_width);
            if (text::is_blank(std::string_view(key).substr(centre_at))) return;
        } else {
            key.append(k_code_width, ' ');
        }
        const std::size_t centre_width = key.size() - centre_at;
        if (wn_)
            append_padded(key, work ? std::string_view(msz_) : std::string_view(), k_msz_width);
        // The rows stay in key order for the writing; they are found by hash.
        auto known = by_key_.find(key);
        const bool fresh = known == by_key_.end();
        FdRow& row = fresh ? rows_[key] : *known->second;
        if (step_ >= recent_.size()) recent_.resize(step_ + 1);
        Recent& r = recent_[step_++];
        r.mode = mode;
        r.month = month_;
        r.rm1 = rm1_;
        r.detail = detail_;
        r.centre = centre_of;
        r.msz = msz_of;
        r.row = &row;
        if (fresh) {
            by_key_.emplace(key, &row);
            const std::string code = key.substr(code_at, code_width);
            const std::string centre = key.substr(centre_at, centre_width);
            const std::string msz = key.substr(centre_at + centre_width);
            std::string kfk(kfk_);
            // Work-number postings give the employer's fund rows their fund's digits too.
            if (text::starts_with(code, "020") || (wn_ && text::starts_with(code, "030"))) {
                const PostingRule* r = rules_.line(code.substr(0, 3));
                kfk = (r ? r->kfk : std::string()) + code.substr(code.size() - 2);
            }
            row.honap = one_month_ ? month_ : std::string();
            row.rm1 = rm1_;
            row.megn1 = megn1_;
            row.rm2 = code;
            row.megn2 = megn2_;
            row.mpy = mpy_;
            row.gyhely = run_.by_collection_place ? src_gyhely_ : src_khely_;
            row.qubi = src_gyhely_;
            row.msz = msz;
            if (by_centre || work) {
                row.khely = centre;
                row.megn4 = centre + " " + centre_name(centre);
            }
            if (work) {
                auto n = wn_->names.find(firm_code_ + msz);
                row.megn5 = msz + " " + (n == wn_->names.end() ? std::string() : n->second);
            }
            if (!by_centre) {
                row.megn3 = megn3_;
                row.tfk = tfk_;
                row.kfk = kfk;
            }
        }
        row.ft += amount_;
    }
    std::string centre_name(const std::string& centre) {
        auto it = centre_names_.find(centre);
        if (it != centre_names_.end()) return it->second;
        const std::string name = text::trim(payslips::firm_code_name(
            db_, run_.by_collection_place ? "gyhely" : "khelykod", firm_code_,
            run_.by_collection_place ? text::left(centre, schema::k_gyhely_width) : centre));
        return centre_names_.emplace(centre, name).first->second;
    }
    // A pension fund amount: on the fund's line, or, summarised and without the line's debit
    // account, on line "020" ("030" for the employer's side) and its row of the fund.
    void fund_posting(const char* prefix, const std::string& mpaz, Decimal amount) {
        mpy_ = true;
        const std::string line = fund_line(prefix, mpaz);
        const PostingRule* r = rules_.line(line);
        if (run_.summarised && (!r || text::is_blank(r->tfk))) {
            const std::string total = std::string(prefix) == "92" ? "020" : "030";
            fld2s(total, amount);
            const PostingRule* t = rules_.line(total);
            megn2_ = t ? std::string_view(t->megn) : std::string_view();
            megn3_ = text::pad_right(mpaz, schema::k_mpaz_width) + " " + fund_name(mpaz);
            fld2a(total + text::pad_right(mpaz, schema::k_mpaz_width), amount);
        } else {
            fld2s(line, amount);
        }
        mpy_ = false;
    }
    // The fund of the employee's membership (`mpd`), by which the work-number posting takes
    // the members' amounts.
    std::string member_fund(const store::Cursor& b) {
        store::Cursor m = db_.cursor("mpd");
        m.set_order("azon");
        return m.seek_exact(text::left(b.str("azon"), schema::k_azon_width)) ? m.str("mpaz")
                                                                             : std::string();
    }
    std::string fund_name(const std::string& mpaz) {
        store::Cursor mp = db_.cursor("mp");
        mp.set_order("mpaz");
        return mp.seek_exact(mpaz) ? text::trim(mp.str("nev")) : std::string();
    }
    ItemFlags item_flags(int kod) {
        auto it = flags_.find(kod);
        if (it != flags_.end()) return it->second;
        ItemFlags f;
        store::Cursor m = db_.cursor("matrix");
        m.go(kod);
        if (!m.eof())
            f = {m.logical("oszjarplus"), m.logical("berbol"), m.logical("ktgbol"),
                 m.logical("eredmeny")};
        return flags_.emplace(kod, f).first->second;
    }
    void pay_items(const store::Cursor& b);
    void pay_lines(const store::Cursor& b, const RecordValues& ber, const RecordValues& fotorzs,
                   const RecordValues& tkieg, const RecordValues& havi);
    // Reported as the reads' transaction is renewed, about every 100 ms; true when it was. The
    // rows of `table` are counted for it the first time, so a short run counts nothing.
    bool progress(long done, const char* table, std::optional<long>& total) {
        bool renewed = false;
        reading_.renew([&] {
            renewed = true;
            if (!run_.progress) return;
            if (!total) total = static_cast<long>(db_.cursor(table).count());
            char buf[48];
            std::snprintf(buf, sizeof buf, "%5ld/%5ld", done, *total);
            run_.progress(buf);
        });
        return renewed;
    }
    std::vector<std::string> months() const {
        std::vector<std::string> out;
        const std::string year = run_.mxtol.substr(0, 4);
        for (int m = std::stoi(run_.mxtol.substr(4, 2)); m <= std::stoi(run_.mxig.substr(4, 2));
             ++m)
            out.push_back(year + text::two_digits(m));
        return out;
    }

    store::Database& db_;
    // The builder's reads share a read transaction; the work table's writes end it.
    store::ReadingRun reading_;
    const PostingRun& run_;
    RuleSet rules_;
    std::string firm_code_;
    bool one_month_;
    std::string tolig_;
    Firm firm_;
    RecordValues kkonst_;
    std::map<std::string, FdRow> rows_;
    std::unordered_map<std::string, FdRow*> by_key_; // the rows of rows_ by their key
    std::map<std::string, std::string> centre_names_;
    std::map<int, ItemFlags> flags_;
    const WorkNumbers* wn_ = nullptr;
    // The positions of the pay record's item and deduction slots, looked up once per run.
    std::array<int, 14> bkod_at_{}, berft_at_{};
    std::array<int, 12> levkod_at_{}, levert_at_{};
    std::array<int, bf::count> ber_at_{};
    std::optional<RecordValues::Fields> charge_fields_;

    // The posting state.
    std::string month_, rm1_, megn3_, detail_;
    // Names and accounts of the rules or fixed texts, which outlive the run.
    std::string_view megn1_, megn2_, tfk_, kfk_;
    struct LineSlot {
        std::uint32_t packed = 0; // no code of one to three characters packs to 0
        const PostingRule* rule = nullptr;
    };
    std::array<LineSlot, 256> line_rules_{}; // line_rule()'s answers
    std::string key_;                        // fld2u's buffer
    // The row that each step of fld2u took for the source before, with the parts of its key.
    struct Recent {
        int mode = -1; // 0 the line's row, 1 its cost-centre row, 2 a work-number row
        std::string month, rm1, detail, centre, msz;
        FdRow* row = nullptr;
    };
    std::vector<Recent> recent_;
    std::size_t step_ = 0;
    std::string src_khely_, src_gyhely_;
    std::string msz_;    // the work number of the amount being posted; blank: none
    Decimal budget_;     // what is left of the record's contribution base for work numbers
    std::string record_; // the pay record's key, by which the add-on splits it
    Decimal amount_;
    bool mpy_ = false, kell_ = false;

public:
    void write(store::Cursor& out) const {
        // One row whose firm fields are set once; every row sets the same other fields.
        store::NewRow row(out);
        for (const auto& [field, value] :
             {std::pair<const char*, const std::string&>{"cegnev", firm_.cegnev},
              {"irsz", firm_.irsz},
              {"varos", firm_.varos},
              {"utca", firm_.utca},
              {"adoig", firm_.adoig},
              {"torzs", firm_.torzs},
              {"tolig", tolig_}})
            row.set(field, value);
        // The texts of each row, by field.
        static constexpr std::pair<const char*, std::string FdRow::*> k_texts[] = {
            {"honap", &FdRow::honap}, {"rm1", &FdRow::rm1},      {"megn1", &FdRow::megn1},
            {"rm2", &FdRow::rm2},     {"megn2", &FdRow::megn2},  {"megn3", &FdRow::megn3},
            {"megn4", &FdRow::megn4}, {"tfk", &FdRow::tfk},      {"kfk", &FdRow::kfk},
            {"khely", &FdRow::khely}, {"gyhely", &FdRow::gyhely}};
        std::vector<std::pair<int, std::string FdRow::*>> texts;
        for (const auto& [field, member] : k_texts)
            texts.emplace_back(row.position(field), member);
        if (wn_) {
            texts.emplace_back(row.position("megn5"), &FdRow::megn5);
            texts.emplace_back(row.position("msz"), &FdRow::msz);
        } else if (!run_.by_collection_place) {
            texts.emplace_back(row.position("qubi"), &FdRow::qubi);
        }
        const int mpy = row.position("mpy"), ft = row.position("ft");
        for (const auto& [key, r] : rows_) {
            row.set(mpy, r.mpy);
            row.set(ft, r.ft);
            for (const auto& [at, member] : texts)
                row.set(at, r.*member);
            out.append(row);
        }
    }
};

void Builder::pay_items(const store::Cursor& b) {
    for (int n = 0; n <= 13; ++n) {
        const int kod = static_cast<int>(b.num(bkod_at_[n]).to_int());
        if (kod <= 0) continue;
        const Decimal slot_ft = b.num(berft_at_[n]);
        const ItemFlags f = item_flags(kod);
        Decimal ft = slot_ft;
        auto group = [&](const char* name, const std::string& line) {
            megn2_ = name;
            megn3_.clear();
            fld2a(line, ft);
            fld2p(line, kod, ft);
        };
        auto route = [&] {
            if (f.oszjarplus && f.berbol) {
                if (run_.summarised) fld2s("010", ft);
                fld2p("010", kod, ft);
            } else if (f.oszjarplus && f.ktgbol) {
                group("Személyi jellegű egyéb kifiz.", "01D");
            } else if (f.oszjarplus && f.eredmeny) {
                group("Osztalék,osztalékelőleg", "01F");
            } else if (f.berbol || f.eredmeny || f.ktgbol) {
                group("Egyéb kifizetések", "01H");
            } else if (f.oszjarplus) {
                group("Egyéb járandóság", "01H");
            } else {
                group("Nem könyvelendő tételek", "01J");
            }
        };
        const std::vector<WorkNumbers::Split>* split = nullptr;
        if (wn_) {
            auto it = wn_->items.find(record_ + text::pad_left(std::to_string(kod), 3));
            if (it != wn_->items.end()) split = &it->second;
        }
        if (!split) {
            route();
            continue;
        }
        // The add-on's rows take the slot's place, each under its work number.
        for (const WorkNumbers::Split& w : *split) {
            ft = w.ft;
            msz_ = w.msz;
            route();
            fld3kt1(w.ft);
            msz_.clear();
        }
    }
}

void Builder::pay_lines(const store::Cursor& b, const RecordValues& ber,
                        const RecordValues& fotorzs, const RecordValues& tkieg,
                        const RecordValues& havi) {
    auto n = [&](bf::Field f) { return b.num(ber_at_[f]); };
    auto h = [&](const char* f) { return havi.num(f); };
    const bool vall = entrepreneur_code(b.str(ber_at_[bf::alkmin]));
    const Decimal zero;
    const Decimal ny = n(bf::ny2ft) + n(bf::ny8ft);
    const int ekhotip = static_cast<int>(tkieg.num("ekhotip").to_int());
    const Decimal ekhoalap = n(bf::ekhoalap);
    // Without its trailing blanks: the fund's line, name and column take it either way.
    const std::string mpaz = havi.str("mpaz");

    const Decimal time_wages = n(bf::berido) + n(bf::berdb) + n(bf::berfizun) + n(bf::berszab) +
                               n(bf::bertan) + n(bf::bertvtav) + n(bf::alloft) + n(bf::allotft) +
                               n(bf::mozber);
    if (!wn_) {
        fld2s("010", time_wages);
    } else {
        auto it = wn_->wages.find(record_);
        msz_ = b.str(ber_at_[bf::gyhely]);
        if (it == wn_->wages.end()) {
            fld2s("010", time_wages);
            msz_.clear();
        } else {
            fld2s("010", time_wages - n(bf::berido));
            for (const WorkNumbers::Split& w : it->second) {
                msz_ = w.msz;
                fld2s("012", w.ft);
                fld3kt1(w.ft);
            }
            msz_.clear();
        }
    }
    fld2s("015", n(bf::bszber));
    section("02");
    if (!n(bf::ny6ft).is_zero()) fund_posting("92", wn_ ? member_fund(b) : mpaz, n(bf::ny6ft));
    fld2s("018", vall ? zero : ny);
    fld2s("019", vall ? ny : zero);
    fld2s("167", n(bf::kidft));
    fld2s("060", vall ? zero : n(bf::tb3ft));
    fld2s("062", vall ? zero : n(bf::tb2ft));
    fld2s("115", vall ? zero : n(bf::jovado) + h("vegado") + h("k_ado"));
    fld2s("140", n(bf::szaksz));
    fld2s("135", vall ? zero : n(bf::munjar) + n(bf::valljar));
    fld2s("137", vall ? n(bf::jovado) + h("k_ado") : zero);
    fld2s("138", vall ? n(bf::tb2ft) + n(bf::tb3ft) + n(bf::munjar) + n(bf::valljar) : zero);
    fld2s("150", pct(n(bf::e04alap), rates::k_eho_individual));
    fld2s("170", ekhotip == 4 ? pct(ekhoalap, rates::k_ekho_pensioner) : zero);
    fld2s("175", ekhotip == 3 ? pct(ekhoalap, rates::k_ekho) : zero);
    fld2s("180", ekhotip == 2 ? pct(ekhoalap, rates::k_ekho) : zero);
    for (int s = 0; s <= 11; ++s) {
        const int kod = static_cast<int>(b.num(levkod_at_[s]).to_int());
        if (kod <= 0) continue;
        const Decimal ft = b.num(levert_at_[s]);
        if (kod != 991) {
            fld2s("190", ft);
            fld2l("190", kod, ft);
        } else {
            megn2_ = "Teljes összegü átutalás";
            megn3_.clear();
            fld2a("19D", ft);
            fld2l("19D", kod, ft);
        }
    }
    fld2s("195", n(bf::kerek));
    fld2s("199", n(bf::kifiz));
    section("03");
    if (!n(bf::ny6ft).is_zero()) fund_posting("93", mpaz, zero);

    const engine::SzochoRecord sz = engine::SzochoRecord::read(ber, fotorzs, tkieg, kkonst_);
    fld2s("230", engine::kedv12("FADO", sz));
    const std::string azon = b.str(ber_at_[bf::azon]);
    const std::string alkmin = text::trim(b.str(ber_at_[bf::alkmin]));
    Decimal kop;
    if (alkmin == "53" || alkmin == "29") {
        const engine::InsuredPerson p{fotorzs.date("belep"), fotorzs.date("kilepdat"),
                                      fotorzs.str("alkmin")};
        kop = engine::koppny(alkmin, tkieg.num("bizt"), sz.month, p,
                             engine::insured_absences(db_, azon));
    }
    fld2s("285", kop);
    fld2s("296", pct(n(bf::ny15alap), rates::k_service_pension));
    fld2s("265", n(bf::kimft) + n(bf::kimgyf));
    const Decimal base = engine::fxmunal(
        2, engine::vocational_inputs(ber, firm_.row, fotorzs, tkieg, kkonst_, run_.today));
    fld2s("300", pct(base, k_p015));
    fld2s("310", zero);
    Decimal l360 = pct(h("jut25"), rates::k_szja) + pct(h("jut95"), rates::k_szja);
    if (run_.by_collection_place && vall) l360 += n(bf::jovado) + h("k_ado");
    fld2s("360", l360);
    fld2s("420", pct(n(bf::eho10a), rates::k_eho_payer));
    const Decimal k19 = kkonst_.num("k19");
    fld2s("430", pct(n(bf::eg11alap) + n(bf::eho27a) + h("jut95"), k19) +
                     pct(n(bf::eho27b), rates::k_eho_leaving));
    fld2s("320", pct(ekhoalap, k_ekho_payer_rate));
    const Decimal k20 = kkonst_.num("k20");
    Decimal l322;
    const bool beskat = !text::is_blank(b.str(ber_at_[bf::beskat]));
    if (firm_.row.logical("kiva") && beskat)
        l322 = (n(bf::tbalap) * k20 / Decimal(100)).round();
    else if (beskat)
        l322 = (n(bf::ny33alap) * k20 / Decimal(100)).round();
    fld2s("322", l322);
}

void Builder::pay_records() {
    store::Cursor b = db_.cursor("ber");
    std::optional<long> total;
    b.set_order("datum");
    // What pay_items() and pay_lines() read of the pay record, and the engine's readers with
    // them: the rest of its 140 fields is never decoded.
    std::vector<std::string_view> fields(k_ber_names.begin(), k_ber_names.end());
    std::vector<std::string> slots;
    for (int n = 0; n <= 13; ++n) {
        slots.push_back("bkod" + std::to_string(n));
        slots.push_back("berft" + std::to_string(n));
    }
    for (int n = 0; n <= 11; ++n) {
        slots.push_back("levkod" + std::to_string(n));
        slots.push_back("levert" + std::to_string(n));
    }
    for (const std::string& slot : slots)
        fields.push_back(slot);
    // What the employer's charges read of it, handed on as a record of those fields only.
    std::vector<std::string_view> charges;
    for (const auto* list : {&engine::k_szocho_ber_fields, &engine::k_vocational_ber_fields,
                             &engine::k_koppny_ber_fields})
        charges.insert(charges.end(), list->begin(), list->end());
    fields.insert(fields.end(), charges.begin(), charges.end());
    b.read_fields(fields);
    charge_fields_.emplace(b, charges);
    for (int n = 0; n < bf::count; ++n)
        ber_at_[n] = b.position(k_ber_names[n]);
    for (int n = 0; n <= 13; ++n) {
        bkod_at_[n] = b.position(slots[2 * n]);
        berft_at_[n] = b.position(slots[2 * n + 1]);
    }
    for (int n = 0; n <= 11; ++n) {
        levkod_at_[n] = b.position(slots[28 + 2 * n]);
        levert_at_[n] = b.position(slots[28 + 2 * n + 1]);
    }
    store::Cursor f = db_.cursor("fotorzs");
    f.set_order("azon");
    // What pay_lines() and the employer's charges read of the employee record.
    f.read_fields(engine::k_charges_fotorzs_fields);
    // The firm's employee records in one walk: a record is the same in every month of the
    // range, and a walk reads them in batches where a seek reads one.
    std::unordered_map<std::string, RecordValues> employees;
    for (f.seek(firm_code_); !f.eof(); f.skip()) {
        const std::string k = f.key();
        if (text::left(k, firm_code_.size()) != firm_code_) break;
        employees.try_emplace(text::trim_right(k), RecordValues::read_listed(f));
    }
    store::Cursor t = db_.cursor("tkieg");
    t.set_order("azon");
    t.read_fields(engine::k_tkieg_fields);
    store::Cursor h = db_.cursor("havi");
    h.set_order("azon");
    // What pay_lines() reads of the month's settings.
    h.read_fields({"mpaz", "vegado", "k_ado", "jut25", "jut95"});
    // Over several months the month rows are gathered in one walk of each table, trusted while
    // the file stays as it was (see payslips::MonthRows).
    std::optional<payslips::MonthRows> havi_rows, tkieg_rows;
    std::optional<payslips::FileWatch> watch;
    if (run_.mxtol != run_.mxig) {
        havi_rows.emplace(h, firm_code_, run_.mxtol, run_.mxig);
        tkieg_rows.emplace(t, firm_code_, run_.mxtol, run_.mxig);
        watch.emplace(db_);
    }
    long done = 0;
    for (const std::string& ym : months()) {
        const std::string key = firm_code_ + ym;
        for (b.seek(key); !b.eof() && b.key() == key; b.skip()) {
            if (progress(++done, "ber", total) && watch && !watch->unchanged()) {
                havi_rows.reset();
                tkieg_rows.reset();
                watch.reset();
            }
            const std::string azon = b.str(ber_at_[bf::azon]);
            // An employee's record is the same in every month of the range.
            const std::string person = text::left(azon, schema::k_azon_width);
            auto e = employees.find(text::trim_right(person));
            if (e == employees.end()) {
                f.seek_exact(person);
                e = employees.emplace(text::trim_right(person), RecordValues::read_listed(f)).first;
            }
            // The gathered rows are taken where they lie; seeks read into these.
            RecordValues tkieg_read, havi_read;
            const RecordValues* tkieg = &tkieg_read;
            const RecordValues* havi = &havi_read;
            if (tkieg_rows) {
                tkieg = &tkieg_rows->find(azon);
                havi = &havi_rows->find(azon);
            } else {
                t.seek_exact(azon);
                tkieg_read = RecordValues::read_listed(t);
                h.seek_exact(azon + " ");
                havi_read = RecordValues::read_listed(h);
            }
            start_source(ym.substr(4, 2));
            src_khely_ = b.str(ber_at_[bf::khely]);
            src_gyhely_ = b.str(ber_at_[bf::gyhely]);
            record_ = text::pad_right(azon, schema::k_month_azon_width);
            budget_ = b.num(ber_at_[bf::ny33alap]);
            kell_ = false;
            pay_items(b);
            kell_ = true;
            const RecordValues ber = RecordValues::read_some(b, *charge_fields_);
            pay_lines(b, ber, e->second, *tkieg, *havi);
        }
    }
}

void Builder::casual_periods() {
    store::Cursor a = db_.cursor("alkt");
    a.set_order("azon");
    store::Cursor e = db_.cursor("eber");
    e.set_order("azon");
    for (a.seek(firm_code_); !a.eof() && text::left(a.str("azon"), 3) == firm_code_; a.skip()) {
        const std::string worker = a.str("azon");
        const std::string name = text::trim(a.str("tnev"));
        reading_.renew([&] {
            if (run_.progress) run_.progress(name);
        });
        for (e.seek(worker); !e.eof() && e.str("azon") == worker; e.skip()) {
            const Date tol = e.date("tol");
            if (tol.empty()) continue;
            const std::string ym = tol.dtos().substr(0, 6);
            if (ym < run_.mxtol || ym > run_.mxig) continue;
            auto n = [&](const char* fld) { return e.num(fld); };
            start_source(ym.substr(4, 2));
            src_khely_ = e.str("khely");
            src_gyhely_ = e.str("gyhely");
            kell_ = true;
            fld2s("011", n("berido") + n("berszab") + n("potft"));
            fld2s("016", n("bszber"));
            section("02");
            if (!n("ny6ft").is_zero()) fund_posting("92", a.str("mpaz"), n("ny6ft"));
            fld2s("018", n("ny2ft") + n("ny8ft"));
            fld2s("060", n("tb3ft"));
            fld2s("062", n("tb2ft"));
            fld2s("115", n("jovado"));
            fld2s("135", n("munjar"));
            fld2s("137", n("valljar"));
            megn2_ = "Teljes összegü átutalás";
            megn3_.clear();
            fld2a("19D", n("utal"));
            fld2l("19D", 991, n("utal"));
            fld2s("195", n("kerek"));
            fld2s("199", n("kifiz"));
            section("03");
            fld2s("231", n("esz27"));
            fld2s("301", pct(n("ny33alap"), k_p015));
            fld2s("305", n("ktjegy"));
        }
    }
}

void Builder::company_taxes() {
    store::Cursor c = db_.cursor("cado");
    std::optional<long> total;
    c.set_order("evho");
    long done = 0;
    for (const std::string& ym : months()) {
        const std::string key = firm_code_ + ym;
        for (c.seek(key); !c.eof() && text::left(c.key(), key.size()) == key; c.skip()) {
            progress(++done, "cado", total);
            start_source(ym.substr(4, 2));
            section("03");
            src_khely_.clear();
            src_gyhely_.clear();
            kell_ = true;
            fld2s("340*", c.num("ftja"));
            fld2s("400*", c.num("ftegb10"));
            fld2s("410*", c.num("ftegb"));
        }
    }
}

} // namespace

bool entrepreneur_code(std::string_view alkmin) {
    const std::string code =
        text::pad_right(text::left(alkmin, schema::k_alkmin_width), schema::k_alkmin_width);
    return std::string_view(k_entrepreneur_codes).find("%" + code) != std::string_view::npos;
}

bool group_header_line(std::string_view line) {
    return line == "01D" || line == "01F" || line == "01H" || line == "01J" || line == "19D";
}

std::string range_text(std::string_view mxtol, std::string_view mxig) {
    auto one = [](std::string_view ym) {
        return std::string(ym.substr(0, 4)) + "." + std::string(ym.substr(4, 2));
    };
    return mxtol == mxig ? one(mxtol) : one(mxtol) + "-" + one(mxig);
}

store::TableDef posting_table(const std::string& name, bool one_month, bool by_collection_place,
                              bool by_work_number) {
    using store::C;
    using store::L;
    using store::N;
    store::TableDef def{name,
                        {C("cegnev", 40).cut(),
                         C("irsz", 4),
                         C("varos", 20).cut(),
                         C("utca", 20).cut(),
                         C("adoig", 11),
                         C("torzs", 10).cut(),
                         L("mpy"),
                         C("tolig", 15),
                         C("honap", 2),
                         C("rm1", 2),
                         C("megn1", 40),
                         C("rm2", k_code_width),
                         C("megn2", 41),
                         C("megn3", 40),
                         C("megn4", 40),
                         C("megn5", 40),
                         C("tfk", 9),
                         C("kfk", 9),
                         N("ft", 12),
                         C("khely", 7),
                         C("gyhely", 7)},
                        {{"r1", one_month ? "honap+rm1+rm2+khely" : "rm1+rm2+khely"}}};
    if (by_work_number) {
        def.fields.push_back(C("msz", k_msz_width));
        def.tags[0].key += "+msz";
    } else if (!by_collection_place) {
        def.fields.push_back(C("qubi", 7));
    }
    return def;
}

PostingResult build_postings(store::Database& db, const PostingRun& run) {
    Builder b(db, run);
    b.pay_records();
    b.casual_periods();
    b.company_taxes();

    PostingResult result;
    const bool one_month = run.mxtol == run.mxig;
    const std::string fd = app::work_table_name(run.workstation, "FD");
    const std::string qbt = app::work_table_name(run.workstation, "QBT");
    result.copy_written = !run.summarised && !run.by_collection_place;
    store::Transaction tx(db);
    db.create_work_table(posting_table(fd, one_month, run.by_collection_place));
    if (result.copy_written) db.create_work_table(posting_table(qbt, one_month, false));
    {
        store::Cursor out = db.cursor(fd);
        b.write(out);
    }
    if (result.copy_written) {
        store::Cursor out = db.cursor(qbt);
        b.write(out);
    }
    tx.commit();
    result.rows = static_cast<long>(b.rows().size());
    return result;
}

std::optional<WorkNumbers> read_work_numbers(const std::filesystem::path& data_dir) {
    namespace dbf = store::dbf;
    const dbf::ReadOptions cp{core::CodePage::Cp1250, std::nullopt};
    auto read = [&](std::string_view name) -> std::optional<dbf::Table> {
        const std::optional<std::filesystem::path> file = dbf::find_table(data_dir, name);
        if (!file) return std::nullopt;
        try {
            return dbf::read(*file, cp);
        } catch (const store::StoreError&) {
            return std::nullopt;
        }
    };
    const std::optional<dbf::Table> mszfej = read("mszfej"), msztet = read("msztet");
    if (!mszfej || !msztet) return std::nullopt;
    WorkNumbers out;
    try {
        // In the order of the add-on's indexes: by the record's key and work number, and by
        // the record's key and pay code (rows of one code in record order).
        struct Keyed {
            std::string key, msz;
            Decimal ft;
        };
        auto rows_of = [](const dbf::Table& t, bool by_code) {
            std::vector<Keyed> rows;
            for (const dbf::Row& r : t.rows) {
                if (r.deleted) continue;
                const std::string azon = t.str(r, "azon");
                const std::string record = text::pad_right(
                    text::left(azon, schema::k_month_azon_width), schema::k_month_azon_width);
                const std::string msz = text::pad_right(
                    azon.size() > static_cast<std::size_t>(schema::k_month_azon_width)
                        ? azon.substr(schema::k_month_azon_width, k_msz_width)
                        : std::string(),
                    k_msz_width);
                const std::string kod =
                    by_code ? text::pad_left(text::trim(t.str(r, "kod")), 3) : msz;
                rows.push_back({record + kod, msz, std::get<Decimal>(t.get(r, "a_ft"))});
            }
            std::stable_sort(rows.begin(), rows.end(),
                             [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
            return rows;
        };
        for (const Keyed& k : rows_of(*mszfej, false))
            out.wages[k.key.substr(0, schema::k_month_azon_width)].push_back({k.msz, k.ft});
        for (const Keyed& k : rows_of(*msztet, true))
            out.items[k.key].push_back({k.msz, k.ft});
    } catch (const std::exception&) {
        // A field that the add-on's tables hold is missing or of another type.
        return std::nullopt;
    }
    if (const std::optional<dbf::Table> msz = read("msz")) {
        try {
            for (const dbf::Row& r : msz->rows)
                if (!r.deleted)
                    out.names.emplace(
                        text::pad_right(msz->str(r, "cazon"), schema::k_cazon_width) +
                            text::pad_right(text::trim_right(msz->str(r, "msz")), k_msz_width),
                        text::trim_right(msz->str(r, "megn")));
        } catch (const std::exception&) {
            out.names.clear();
        }
    }
    return out;
}

PostingResult build_work_number_postings(store::Database& db, const PostingRun& run,
                                         const WorkNumbers& numbers) {
    Builder b(db, run);
    b.use_work_numbers(numbers);
    b.pay_records();
    b.casual_periods();
    b.company_taxes();
    const std::string fd = app::work_table_name(run.workstation, "FD");
    store::Transaction tx(db);
    db.create_work_table(posting_table(fd, run.mxtol == run.mxig, false, true));
    {
        store::Cursor out = db.cursor(fd);
        b.write(out);
    }
    tx.commit();
    PostingResult result;
    result.rows = static_cast<long>(b.rows().size());
    return result;
}

} // namespace dax::accounting
