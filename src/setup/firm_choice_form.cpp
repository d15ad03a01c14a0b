#include "setup/firm_choice_form.h"

#include "core/text.h"
#include "platform/os/machine.h"
#include "platform/store/errors.h"
#include "schema/widths.h"

namespace dax::setup {

namespace store = platform::store;
using forms::Value;

FirmChoiceForm::FirmChoiceForm(forms::AppContext& app, app::FirmRightsSource rights)
    : app_(app), rights_(std::move(rights)) {}

forms::Form FirmChoiceForm::layout() const {
    forms::Box firm = forms::ComboBox("cazon", "", 40);
    firm.with_mask("!!!");
    return forms::Form(k_form, "Cégadatok")
        .page(forms::Page()
                  .add(forms::Label("gepnev", "Gép neve:"))
                  .add(forms::Label("cegnev", ""))
                  .add(forms::DateBox("today", "Számfejtési időszak (EEEE.HH.NN) "))
                  .add(firm)
                  .add(forms::CheckBox("datfg", "A program dátumfüggvényét használja")))
        .with_buttons({forms::Button::of("c_ok"), forms::Button::of("c_megs")})
        .not_frame_closable();
}

std::string FirmChoiceForm::user() const {
    // Only the login sets the user; the workstation's row may be another user's.
    return app_.session_user;
}

bool FirmChoiceForm::open(platform::prompt::Ui& ui) {
    try {
        env_ = app_.open_env();
        hvez_.emplace(env_->cursor("hvez"));
        hvez_->set_order("gep");
        const std::string gep = text::pad_right(app_.workstation, schema::k_gep_width);
        if (!hvez_->seek_exact(gep)) {
            hvez_->append_blank();
            hvez_->replace("gep", gep);
        }
    } catch (const store::StoreError& e) {
        ui.message("HIBA", e.what());
        hvez_.reset();
        env_.reset();
        return false;
    }
    if (!app_.may_open(layout().rights(), ui)) {
        hvez_.reset();
        env_.reset();
        return false;
    }
    machine_ = platform::os::network_identification();
    const app::FirmRights r = rights_ ? rights_(*env_, user()) : app::FirmRights{};
    if (r.restricted && r.firms.empty())
        ui.message("KÖZLEMÉNY", text::trim_right(user()) +
                                    "\nKijelölve cég hozzáférés korlátozásra,\nde nincs "
                                    "engedélyezve\nÉrtesitse a rendszergazdát!");
    firms_ =
        app::choosable_firms(*env_, user(), [&](store::Database&, std::string_view) { return r; });
    load();
    return true;
}

void FirmChoiceForm::load() {
    hvez_->go(hvez_->recno());
    cazon_ = text::trim(hvez_->str("cazon"));
    cegnev_ = text::trim_right(hvez_->str("cegnev"));
    today_ = hvez_->date("today");
    datfg_ = hvez_->logical("datfg");
    // A firm left on the workstation by a user with other rights is not offered.
    if (!cazon_.empty() && !find_firm(cazon_)) {
        cazon_.clear();
        cegnev_.clear();
    }
}

const app::FirmChoice* FirmChoiceForm::find_firm(const std::string& cazon) const {
    for (const auto& f : firms_)
        if (f.cazon == cazon) return &f;
    return nullptr;
}

Value FirmChoiceForm::value(const std::string& box) const {
    if (box == "gepnev") return "Gép neve: " + machine_;
    if (box == "cegnev") return cegnev_;
    if (box == "cazon") return cazon_;
    if (box == "today") return today_;
    if (box == "datfg") return datfg_;
    return std::string();
}

bool FirmChoiceForm::edit(const std::string& box, const Value& v, platform::prompt::Ui& ui) {
    if (box == "today") {
        if (const auto* d = std::get_if<Date>(&v)) today_ = *d;
        return true;
    }
    if (box == "datfg") {
        if (const auto* b = std::get_if<bool>(&v)) datfg_ = *b;
        return true;
    }
    if (box == "cazon") {
        const auto* s = std::get_if<std::string>(&v);
        const std::string code = s ? text::upper(text::trim(*s)) : std::string();
        if (code.empty()) {
            cazon_.clear();
            cegnev_.clear();
            return true;
        }
        const app::FirmChoice* f = find_firm(code);
        if (!f) {
            ui.message("HIBA", "Ez a cég nem választható: " + code);
            return false;
        }
        cazon_ = f->cazon;
        cegnev_ = f->nev;
        return true;
    }
    return false;
}

std::vector<forms::Choice> FirmChoiceForm::choices(const std::string& box) const {
    std::vector<forms::Choice> out;
    if (box != "cazon") return out;
    for (const auto& f : firms_)
        out.push_back({f.cazon, f.cazon + "  " + f.nev});
    return out;
}

forms::DatePicking FirmChoiceForm::date_picking() const {
    forms::DatePicking p;
    p.enabled = datfg_;
    p.working_date = today_;
    if (env_ && env_->has_table("kkonst")) {
        store::Cursor k = env_->cursor("kkonst");
        k.go_top();
        if (!k.eof()) p.holidays = k.str("unnep");
    }
    return p;
}

void FirmChoiceForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!hvez_) return;
    if (button == "c_ok") {
        if (ok(ui)) request_close();
    } else if (button == "c_megs") {
        load();
    }
    // There is no exit: the form is left only through a successful OK.
}

bool FirmChoiceForm::ok(platform::prompt::Ui& ui) {
    if (cazon_.empty() || today_.empty()) {
        ui.message("HIBA", "Hiányos adat.");
        return false;
    }
    if (today_.year() != app_.fo_aktev) {
        ui.message("HIBA", "Hibás tárgyév.");
        return false;
    }
    // The firm may have been deleted, or the rights changed, since the list was made.
    const app::FirmRights r = rights_ ? rights_(*env_, user()) : app::FirmRights{};
    firms_ =
        app::choosable_firms(*env_, user(), [&](store::Database&, std::string_view) { return r; });
    const app::FirmChoice* f = find_firm(cazon_);
    if (!f) {
        ui.message("HIBA", "Ez a cég nem választható: " + cazon_);
        return false;
    }
    cegnev_ = f->nev;
    char evho[8];
    std::snprintf(evho, sizeof evho, "%04d%02d", today_.year(), today_.month());

    store::Transaction tx(*env_);
    const std::string gep = text::pad_right(app_.workstation, schema::k_gep_width);
    // Another program on this machine may have removed the row meanwhile.
    if (!hvez_->seek_exact(gep)) {
        hvez_->append_blank();
        hvez_->replace("gep", gep);
    }
    hvez_->replace("cazon", cazon_);
    hvez_->replace("cegnev", cegnev_);
    hvez_->replace("today", today_);
    hvez_->replace("datfg", datfg_);
    hvez_->replace("evho", std::string(evho));
    hvez_->replace("emin", Date(today_.year(), 1, 1));
    hvez_->replace("emax", Date(today_.year(), 12, 31));
    hvez_->replace("hmin", homin(today_));
    hvez_->replace("hmax", homax(today_));
    tx.commit();
    app_.fo_cegn = cegnev_;
    return true;
}

} // namespace dax::setup
