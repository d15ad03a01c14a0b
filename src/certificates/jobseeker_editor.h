#pragma once
// The editor `akilep1` ("Álláskeresési járadék adatok kiegészitése"): the leaver's stored
// jobseeker figures, each change stored as soon as its box is left; "Ok" checks the five unpaid
// leaves and copies the figures into the certificate's work table, "Mégsem" copies nothing.
#include <string>

#include "forms/form.h"
#include "platform/store/database.h"

namespace dax::certificates {

inline constexpr const char* k_jarad_wrong = "Helytelen kitöltés.";

class JobseekerEditor : public forms::FormModel {
public:
    static constexpr const char* k_form = "akilep1";

    // `jr` is the certificate's work table, `azon` the leaver whose `jarad` row exists.
    JobseekerEditor(platform::store::Database& db, std::string jr, std::string azon,
                    forms::DatePicking picking);

    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    forms::DatePicking date_picking() const override { return picking_; }

    // True once "Ok" has copied the figures.
    bool copied() const { return copied_; }

private:
    bool ok(platform::prompt::Ui& ui);

    platform::store::Database& db_;
    std::string jr_;
    std::string azon_;
    forms::DatePicking picking_;
    bool copied_ = false;
};

} // namespace dax::certificates
