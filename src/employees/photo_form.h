#pragma once
// Employee photos: the full path of a picture file in `fotorzs.foto`. The form `foto`
// ("Fényképek kiválasztása") assigns pictures to the firm's employees one after the other; the
// plain functions below serve the master form's contract page as well.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "employees/dependants_list.h"
#include "forms/working_form.h"
#include "platform/store/database.h"

namespace dax::employees {

// The files of `folder` whose name ends in `extension` (".bmp", ".jpg"; in any letter case),
// each as the folder path followed by the file name, in name order.
std::vector<std::string> picture_files(const std::filesystem::path& folder,
                                       std::string_view extension);

// Asks "Rendben van?" titled `title`; yes stores `path` as the employee's photo at once.
// True when it was stored.
bool assign_photo(platform::store::Database& db, std::string_view azon, const std::string& path,
                  const std::string& title, platform::prompt::Ui& ui);
// When the employee has a photo, asks "Fénykép törlendő?" titled `title`; yes blanks it and
// stores at once. True when it was removed.
bool remove_photo(platform::store::Database& db, std::string_view azon, const std::string& title,
                  platform::prompt::Ui& ui);

class PhotoForm : public forms::WorkingForm {
public:
    static constexpr const char* k_form = "foto";
    explicit PhotoForm(const forms::AppContext& app);
    void set_finder(FindEmployee f) { finder_ = std::move(f); }

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string&, const forms::Value&, platform::prompt::Ui&) override {
        return false;
    }
    int grid_rows(const std::string& grid) const override;
    forms::Value grid_value(const std::string& grid, int row,
                            const std::string& column) const override;
    int grid_current(const std::string& grid) const override {
        return grid == "fajlok" ? chosen_ : -1;
    }
    void grid_select(const std::string& grid, int row, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;

    // The folder button: a folder chooser; its pictures are added to the list.
    void open_folder(platform::prompt::Ui& ui);
    // The preview dropped on the photo place: nothing without a chosen file.
    void drop(platform::prompt::Ui& ui);
    // "Töröl".
    void remove(platform::prompt::Ui& ui);

    const std::vector<std::string>& files() const { return files_; }
    // The chosen line of the list, shown in the preview; -1 when none.
    int chosen() const { return chosen_; }
    // The current employee's key, family name, whether he has left, and the stored photo.
    std::string azon() const;
    std::string dnev() const;
    bool leaver() const;
    std::string photo() const;

private:
    std::optional<platform::store::Cursor> fotorzs_; // the firm's employees in stored order
    std::vector<std::string> files_;
    int chosen_ = -1;
    FindEmployee finder_;

protected:
    bool start(platform::prompt::Ui& ui) override;
};

} // namespace dax::employees
