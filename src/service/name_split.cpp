#include "service/name_split.h"

#include <utility>
#include <vector>

#include "core/text.h"

namespace dax::service {

namespace {

struct Title {
    const char* sought;
    const char* stored;
};
constexpr Title k_titles[] = {{"DR.", "Dr."}, {"ID.", "Id."}, {"IFJ.", "Ifj."}, {"ÖZV.", "Özv."}};

// The word marks stand where the blanks between the words stood. Control characters rather
// than digits, so that a digit typed into a name is never taken for a mark.
char mark(int i) {
    return static_cast<char>(i);
}
constexpr int k_max_marks = 9;

bool ends_with_ne(std::string_view word) {
    const std::string u = text::upper(word);
    return u.size() >= 3 && u.compare(u.size() - 3, 3, "NÉ") == 0;
}

// Married-name kind: 1 when the last word is the husband's name with -né ("Kovács Jánosné"),
// 2 when an earlier word is ("Kovácsné Kiss Anna"), else 0. A "né" inside a word ("Németh")
// is no married name.
int married_kind(const std::string& work) {
    std::vector<std::string> words(1);
    for (char c : work) {
        if (c > 0 && c <= k_max_marks)
            words.emplace_back();
        else
            words.back() += c;
    }
    if (ends_with_ne(words.back())) return 1;
    for (std::size_t i = 0; i + 1 < words.size(); ++i)
        if (ends_with_ne(words[i])) return 2;
    return 0;
}

std::string unmarked(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c > 0 && c <= k_max_marks) c = ' ';
    return out;
}

} // namespace

NameParts split_name(std::string_view name, NameRules rules) {
    NameParts p;
    // One pass from the left: four blanks become two.
    std::string work =
        text::trim(rules.fold_blanks ? text::replace_all(name, "  ", " ") : std::string(name));
    p.nev = work;
    for (const Title& t : k_titles) {
        if (!rules.titles && !(rules.only_dr && std::string_view(t.sought) == "DR.")) continue;
        const std::string up = text::upper(work);
        if (up.find(t.sought) == std::string::npos) continue;
        if (rules.titles) p.titul = t.stored;
        work = text::replace_all(up, t.sought, "");
    }
    int n = 0;
    for (int pass = 1; pass <= k_max_marks; ++pass) {
        work = text::trim(work);
        const auto blank = work.find(' ');
        if (blank == std::string::npos) break;
        work[blank] = mark(pass);
        n = pass;
    }
    if (n == 0) return p;
    const int kind = rules.married_kind ? married_kind(work) : 0;
    if (n >= 2) {
        const auto at = work.find(mark(2));
        p.nev2 = unmarked(work.substr(at + 1));
        work.resize(at);
    }
    const auto at = work.find(mark(1));
    if (kind == 2) {
        p.nev = unmarked(work);
        p.nev1 = std::exchange(p.nev2, std::string());
    } else {
        p.nev = work.substr(0, at);
        p.nev1 = work.substr(at + 1);
    }
    if (!p.nev2.empty() && p.nev1.empty()) p.nev1 = std::exchange(p.nev2, std::string());
    if (text::width(text::trim(p.nev)) == 1 && !p.nev2.empty()) {
        p.nev = text::trim(p.nev) + " " + p.nev1;
        p.nev1 = std::exchange(p.nev2, std::string());
    }
    // An abbreviated first word ("B. Kovács Anna") is dropped.
    if (p.nev.find('.') != std::string::npos && !p.nev2.empty()) {
        p.nev = std::exchange(p.nev1, std::exchange(p.nev2, std::string()));
    }
    p.nev = text::trim(p.nev);
    p.nev1 = text::trim(p.nev1);
    p.nev2 = text::trim(p.nev2);
    return p;
}

} // namespace dax::service
