#include "employees/photo_form.h"

#include <algorithm>

#include "core/text.h"
#include "platform/store/cursor.h"
#include "schema/widths.h"

namespace dax::employees {

namespace store = platform::store;
namespace fs = std::filesystem;

std::vector<std::string> picture_files(const fs::path& folder, std::string_view extension) {
    std::vector<std::string> out;
    std::error_code ec;
    const std::string ext = text::lower(extension);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        const std::string name = it->path().filename().string();
        if (name.size() > ext.size() && text::lower(name.substr(name.size() - ext.size())) == ext)
            out.push_back((folder / name).string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

namespace {

bool seek_employee(store::Cursor& f, std::string_view azon) {
    f.set_order("azon");
    return f.seek_exact(text::pad_right(azon, schema::k_azon_width));
}

} // namespace

bool assign_photo(store::Database& db, std::string_view azon, const std::string& path,
                  const std::string& title, platform::prompt::Ui& ui) {
    store::Cursor f = db.cursor("fotorzs");
    if (path.empty() || !seek_employee(f, azon)) return false;
    if (!ui.ask(title, "Rendben van?")) return false;
    f.replace("foto", path);
    return true;
}

bool remove_photo(store::Database& db, std::string_view azon, const std::string& title,
                  platform::prompt::Ui& ui) {
    store::Cursor f = db.cursor("fotorzs");
    if (!seek_employee(f, azon) || text::is_blank(f.str("foto"))) return false;
    if (!ui.ask(title, "Fénykép törlendő?")) return false;
    f.replace("foto", std::string());
    return true;
}

PhotoForm::PhotoForm(const forms::AppContext& app) : WorkingForm(app) {}

forms::Form PhotoForm::layout() const {
    forms::Page p("");
    p.add(forms::TextBox("azon", "Azonositó", 15).readonly())
        .add(forms::TextBox("dnev", "", 30).readonly())
        .add(forms::TextBox("cazon", "", 3).readonly())
        .add(forms::TextBox("cegnev", "", 50).readonly())
        .add(forms::Button::own("mappa", "", "Fényképek könyvtárának megnyitása"))
        .add(forms::Grid{"fajlok", {{"fajl", "", 60}}})
        .add(forms::TextBox("foto", "Fénykép helye", 60).readonly());
    return forms::Form(k_form, "Fényképek kiválasztása")
        .page(std::move(p))
        .with_navigation()
        .with_buttons({forms::Button::of("c_torol"), forms::Button::of("c_exit")});
}

bool PhotoForm::start(platform::prompt::Ui&) {
    const std::string firm = cazon();
    fotorzs_.emplace(env().cursor("fotorzs"));
    fotorzs_->set_filter(
        [firm](const store::Cursor& c) { return text::starts_with(c.str("azon"), firm); });
    fotorzs_->go_top();
    select(&*fotorzs_);
    return true;
}

std::string PhotoForm::azon() const {
    return fotorzs_ && !fotorzs_->eof() ? text::trim_right(fotorzs_->str("azon")) : std::string();
}
std::string PhotoForm::dnev() const {
    return fotorzs_ && !fotorzs_->eof() ? text::trim_right(fotorzs_->str("dnev")) : std::string();
}
bool PhotoForm::leaver() const {
    return fotorzs_ && !fotorzs_->eof() && !fotorzs_->date("kilepdat").empty();
}
std::string PhotoForm::photo() const {
    if (!fotorzs_ || fotorzs_->eof()) return {};
    return text::trim_right(fotorzs_->str("foto"));
}

forms::Value PhotoForm::value(const std::string& box) const {
    if (box == "azon") return azon();
    if (box == "dnev") return dnev();
    if (box == "foto") return photo();
    if (box == "cazon" || box == "cegnev") {
        const auto cx = context();
        return box == "cazon" ? cx.cazon : cx.cegnev;
    }
    return std::string();
}

int PhotoForm::grid_rows(const std::string& grid) const {
    return grid == "fajlok" ? static_cast<int>(files_.size()) : 0;
}

forms::Value PhotoForm::grid_value(const std::string& grid, int row, const std::string&) const {
    if (grid != "fajlok" || row < 0 || row >= static_cast<int>(files_.size())) return std::string();
    return files_[static_cast<std::size_t>(row)];
}

void PhotoForm::grid_select(const std::string& grid, int row, platform::prompt::Ui&) {
    if (grid == "fajlok" && row >= 0 && row < static_cast<int>(files_.size())) chosen_ = row;
}

void PhotoForm::open_folder(platform::prompt::Ui& ui) {
    const auto folder = ui.choose_folder("Fényképek könyvtárának megnyitása");
    if (!folder) return;
    // The list is not emptied: the pictures of several folders can be listed together.
    for (auto& f : picture_files(*folder, ".bmp"))
        files_.push_back(std::move(f));
}

void PhotoForm::drop(platform::prompt::Ui& ui) {
    if (chosen_ < 0 || !fotorzs_ || fotorzs_->eof()) return;
    assign_photo(env(), fotorzs_->str("azon"), files_[static_cast<std::size_t>(chosen_)], dnev(),
                 ui);
    // The place shows the stored photo again; the preview is hidden until a file is chosen.
    chosen_ = -1;
}

void PhotoForm::remove(platform::prompt::Ui& ui) {
    if (!fotorzs_ || fotorzs_->eof()) return;
    remove_photo(env(), fotorzs_->str("azon"), dnev(), ui);
}

void PhotoForm::press(const std::string& button, platform::prompt::Ui& ui) {
    if (!fotorzs_) {
        WorkingForm::press(button, ui);
        return;
    }
    if (button == "mappa")
        open_folder(ui);
    else if (button == "c_torol")
        remove(ui);
    else if (button == "c_keres") {
        if (finder_) {
            finder_(*fotorzs_, cazon(), ui);
            fotorzs_->set_order(""); // the form moves in stored order
        }
    } else
        WorkingForm::press(button, ui);
}

} // namespace dax::employees
