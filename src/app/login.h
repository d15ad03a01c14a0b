#pragma once
// The login: password credentials, the first start of a new data directory, the login dialog's
// model and the start-up step that runs them.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/date.h"
#include "forms/context.h"
#include "platform/prompt/ui.h"
#include "platform/store/database.h"

namespace dax::app {

// A moment as the stamps of `log` keep it: the date and "hh:mm:ss".
struct Stamp {
    Date date;
    std::string time;
};
using Clock = std::function<Stamp()>;
Stamp clock_now();

// What follows a failed password: a short wait before the next try, so that passwords cannot
// be tried at speed. Tests pass their own.
using Pause = std::function<void()>;
void failed_try_pause();

// A password as it is compared: trailing blanks removed, upper case (Hungarian letters too).
std::string normalise_password(std::string_view typed);
// The credential kept in `log.pw`: a salted argon2id hash of the normalised password, as
// libsodium's text form. Throws std::runtime_error when the hash cannot be made.
std::string password_credential(std::string_view typed);
// True when the typed password, normalised, is the one the credential was made of. A blank or
// malformed credential matches nothing.
bool password_matches(std::string_view credential, std::string_view typed);

// Overwrites a typed password with zeros and empties it, so that it does not stay in memory
// once hashed or checked.
void wipe_password(std::string& typed);

// The longest password the login box takes.
inline constexpr int k_password_max = 10;
// A password that can be set: 1 to 10 characters, not all blanks.
bool password_acceptable(std::string_view typed);

// The first start of a data directory without users: asks the administrator's password twice
// and creates the user "RENDSZERGAZDA" with it; a data directory without forms under rights
// control gets them from the main menu. True when there is a user now; false when the
// administrator cancelled (nothing written).
bool first_start(platform::store::Database& db, platform::prompt::Ui& ui);

// The model of the login dialog `login`.
class Login {
public:
    explicit Login(forms::AppContext& ctx, Clock clock = clock_now, Pause pause = failed_try_pause);

    // Reads the users and preselects the workstation's latest login (the first user when this
    // workstation never logged anyone in).
    void open();

    static constexpr const char* k_caption = "Bejelentkezés a DaxBer rendszerbe";

    // "Név": the user names in the table's order; the current one (-1 when there is none).
    const std::vector<std::string>& names() const { return names_; }
    int current() const { return current_; }
    // A name was chosen in the list: the first user of that name becomes current.
    void choose(int index);

    // The focus left the password box with `typed` in it.
    enum class Outcome {
        Blank,    // only blanks: no try; the focus goes back to the list
        Wrong,    // a failed try; the dialog stays open
        Finished, // the dialog closes; logged_in() tells how
    };
    Outcome leave_password(const std::string& typed, platform::prompt::Ui& ui);

    bool finished() const { return finished_; }
    // True after a successful login; the context's session user is set then, and only then.
    bool logged_in() const { return logged_in_; }
    int tries() const { return tries_; }

private:
    struct User {
        std::int64_t recno;
        std::string usern; // as stored
    };
    forms::AppContext& ctx_;
    Clock clock_;
    Pause pause_;
    std::vector<User> users_;
    std::vector<std::string> names_;
    int current_ = -1;
    int tries_ = 0;
    bool finished_ = false;
    bool logged_in_ = false;
};

// Shows the login dialog over the model and returns when it has closed.
using ShowLogin = std::function<void(Login&)>;

// The start-up step: the first start when there is no user, then the login dialog. On success
// the session user is set and every working form's rights check is installed. False ends
// start-up.
bool login_step(forms::AppContext& ctx, platform::prompt::Ui& ui, const ShowLogin& show,
                Clock clock = clock_now, Pause pause = failed_try_pause);

} // namespace dax::app
