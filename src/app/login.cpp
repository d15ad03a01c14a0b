/*
 * Creates the administrator in an empty data directory, then checks a typed password against the
 * user's stored hash and records the login. login_step sets the order: first_start, Login::open,
 * the dialog driving choose and leave_password, and last the rights check. The tables `log` and
 * `hvez` hold the lasting state, while Login holds the user list, the count of tries and the
 * outcome.
 */
#include "app/login.h"

#include <sodium.h>

#include <chrono>
#include <ctime>
#include <stdexcept>
#include <thread>

#include "app/rights.h"
#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::app {

namespace store = platform::store;

namespace {

constexpr const char* k_first_title = "RENDSZERGAZDA";
constexpr const char* k_first_prompt = "Az adatkönyvtárnak még nincs felhasználója.\n"
                                       "A rendszergazda (RENDSZERGAZDA) jelszava, 1-10 karakter:";
constexpr const char* k_again_prompt = "A rendszergazda jelszava még egyszer:";
constexpr int k_tries = 3;

// sodium_init returns 1 when the library is already initialised, so a negative result alone is a
// failure and repeated calls do no harm.
void need_sodium() {
    if (sodium_init() < 0) throw std::runtime_error("A jelszókezelő nem indítható.");
}

} // namespace

Stamp clock_now() {
    const std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[9];
    std::strftime(buf, sizeof buf, "%H:%M:%S", &tm);
    // tm_year counts from 1900 and tm_mon from 0, so March 2017 arrives as 117 and 2.
    return {Date(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday), buf};
}

void failed_try_pause() {
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
}

void wipe_password(std::string& typed) {
    // A plain fill of memory that is not read again may be optimised away; sodium_memzero is not.
    // It must come before clear, which sets the size to 0.
    if (!typed.empty()) sodium_memzero(typed.data(), typed.size());
    typed.clear();
}

std::string normalise_password(std::string_view typed) {
    // Hashing and checking both pass through here, so "titok  " and "TITOK" are the same password.
    // A change to this rule would stop stored credentials from matching.
    return text::upper(text::trim_right(typed));
}

std::string password_credential(std::string_view typed) {
    need_sodium();
    std::string p = normalise_password(typed);
    char out[crypto_pwhash_STRBYTES];
    const int rc =
        crypto_pwhash_str_alg(out, p.data(), p.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                              crypto_pwhash_MEMLIMIT_INTERACTIVE, crypto_pwhash_ALG_ARGON2ID13);
    // Wiped before the result is tested, so the copy is also erased on the path that throws.
    wipe_password(p);
    if (rc != 0) throw std::runtime_error("A jelszó nem tárolható: kevés a memória.");
    return out;
}

bool password_matches(std::string_view credential, std::string_view typed) {
    const std::string c = text::trim_right(credential);
    // crypto_pwhash_STRBYTES counts the closing zero, so a valid credential is shorter than it.
    if (c.empty() || c.size() >= crypto_pwhash_STRBYTES) return false;
    need_sodium();
    std::string p = normalise_password(typed);
    const bool ok = crypto_pwhash_str_verify(c.c_str(), p.data(), p.size()) == 0;
    wipe_password(p);
    return ok;
}

bool password_acceptable(std::string_view typed) {
    const std::size_t w = text::width(typed);
    return w >= 1 && w <= static_cast<std::size_t>(k_password_max) && !text::is_blank(typed);
}

bool first_start(store::Database& db, platform::prompt::Ui& ui) {
    store::Cursor log = db.cursor("log");
    if (log.count() > 0) return true;
    std::string password;
    for (;;) {
        auto first = ui.input(k_first_title, k_first_prompt, {}, true);
        if (!first) return false;
        if (!password_acceptable(*first)) {
            wipe_password(*first);
            ui.message("HIBA", "Érvénytelen jelszó");
            continue;
        }
        auto second = ui.input(k_first_title, k_again_prompt, {}, true);
        if (!second) {
            wipe_password(*first);
            return false;
        }
        // Compared as typed, before normalising: "Titok" and "titok" count as different here
        // although they would give the same credential.
        const bool same = *second == *first;
        wipe_password(*second);
        if (!same) {
            wipe_password(*first);
            ui.message("HIBA", "A két jelszó nem egyezik.");
            continue;
        }
        password = *first;
        wipe_password(*first);
        break;
    }
    // Hashed before the transaction starts, so a failure to hash leaves the database untouched.
    const std::string credential = password_credential(password);
    wipe_password(password);
    store::Transaction tx(db);
    seed_ablak(db);
    log.append_blank();
    log.replace("usern", std::string(k_administrator));
    log.replace("pw", credential);
    tx.commit();
    return true;
}

Login::Login(forms::AppContext& ctx, Clock clock, Pause pause)
    : ctx_(ctx), clock_(std::move(clock)), pause_(std::move(pause)) {}

// Fills users_ and names_ in step, so one index serves both, and current_ points into them. tries_
// and finished_ are left as they are.
void Login::open() {
    users_.clear();
    names_.clear();
    current_ = -1;
    auto env = ctx_.open_env();
    store::Cursor log = env->cursor("log");
    const std::string gep = text::pad_right(ctx_.workstation, schema::k_gep_width);
    std::string latest;
    bool found = false;
    for (log.go_top(); !log.eof(); log.skip()) {
        const int at = static_cast<int>(users_.size());
        users_.push_back({log.recno(), log.str("usern")});
        names_.push_back(text::trim_right(log.str("usern")));
        // Both sides have the full column width, so the padded workstation name can be compared
        // directly.
        if (log.str("gep") != gep) continue;
        // The empty date's eight blanks sort before every date; on equal texts the first wins.
        const std::string when = log.date("datum").dtos() + log.str("bejel");
        if (!found || when > latest) {
            current_ = at;
            latest = when;
            found = true;
        }
    }
    if (current_ < 0 && !users_.empty()) current_ = 0;
}

void Login::choose(int index) {
    if (index < 0 || index >= static_cast<int>(names_.size())) return;
    // Rows of the same name cannot be told apart in the list, so choosing the second of two
    // selects the first, and its password is the one checked. An index out of range changes
    // nothing.
    const std::string& name = users_[static_cast<std::size_t>(index)].usern;
    for (std::size_t i = 0; i < users_.size(); ++i)
        if (users_[i].usern == name) {
            current_ = static_cast<int>(i);
            return;
        }
}

Login::Outcome Login::leave_password(const std::string& typed, platform::prompt::Ui& ui) {
    if (finished_) return Outcome::Finished;
    if (text::is_blank(typed)) return Outcome::Blank;
    // Counted before the check, but the limit is applied to failed tries alone: with k_tries at 3,
    // the third wrong password closes the dialog, while a correct third one logs in.
    ++tries_;
    auto env = ctx_.open_env();
    store::Cursor log = env->cursor("log");
    const User* user = current_ >= 0 ? &users_[static_cast<std::size_t>(current_)] : nullptr;
    if (user) log.go(user->recno);
    // With no current user, or with the row no longer found, the answer is the same as for a wrong
    // password.
    if (!user || log.eof() || !password_matches(log.str("pw"), typed)) {
        ui.message("ÉRVÉNYTELEN", "Hibás jelszó");
        if (tries_ >= k_tries) {
            finished_ = true;
            return Outcome::Finished;
        }
        if (pause_) pause_();
        return Outcome::Wrong;
    }
    const Stamp now = clock_();
    const std::string bejel = text::trim_right(log.str("bejel"));
    // A login of today without a logout time needs a confirmation. Refusing closes the dialog with
    // logged_in_ still false and nothing written.
    if (log.date("datum") == now.date && !bejel.empty() && text::is_blank(log.str("kijel"))) {
        if (!ui.ask("ELLENŐRIZZE!", "Bejelentkezés=" + bejel +
                                        "\nKijelentkezés=?????\nIsmét be kell jelentkeznie?")) {
            finished_ = true;
            return Outcome::Finished;
        }
    }
    const std::string gep = text::pad_right(ctx_.workstation, schema::k_gep_width);
    // The workstation row and the user's row change together, so a failure between them does not
    // leave one without the other.
    store::Transaction tx(*env);
    store::Cursor hvez = env->cursor("hvez");
    hvez.set_order("gep");
    if (!hvez.seek_exact(gep)) {
        hvez.append_blank();
        hvez.replace("gep", gep);
    }
    hvez.replace("usern", user->usern);
    log.go(user->recno);
    log.replace("gep", gep);
    log.replace("datum", now.date);
    log.replace("bejel", now.time);
    // The blank marks the login as open; stamp_logout later searches for it.
    log.replace("kijel", std::string());
    tx.commit();

    // Set after the commit, so an exception while writing leaves nobody logged in.
    ctx_.session_user = text::trim_right(user->usern);
    finished_ = true;
    logged_in_ = true;
    return Outcome::Finished;
}

bool login_step(forms::AppContext& ctx, platform::prompt::Ui& ui, const ShowLogin& show,
                Clock clock, Pause pause) {
    {
        // The inner block releases this environment before Login opens its own.
        auto env = ctx.open_env();
        if (!first_start(*env, ui)) return false;
    }
    Login login(ctx, std::move(clock), std::move(pause));
    login.open();
    show(login);
    if (!login.logged_in()) return false;
    install_rights_check(ctx);
    return true;
}

} // namespace dax::app
