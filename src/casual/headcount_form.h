#pragma once
// The dialog `efogt3` ("Átlagos statisztikai létszám"): the working firm's quota row, month by
// month, computed for the working month when it opens, recomputed for every month up to it by
// its button. The average, the quota, the days used and the mark are stored as typed; the
// monthly headcounts are read only.
#include <memory>
#include <string>

#include "casual/day_quota.h"
#include "casual/headcount.h"
#include "core/date.h"
#include "forms/form.h"
#include "platform/store/database.h"
#include "platform/store/earlier_year.h"

namespace dax::casual {

class HeadcountForm : public forms::FormModel {
public:
    static constexpr const char* k_form = "efogt3";
    static constexpr const char* k_caption = "Átlagos statisztikai létszám";
    static constexpr const char* k_recompute = "ujra";

    // `earlier` is the year before's folder (may be missing or null); all must outlive the form.
    HeadcountForm(platform::store::Database& db, std::string cazon, std::string cegnev,
                  Date working_date, platform::store::EarlierYear* earlier);

    bool open(platform::prompt::Ui& ui) override;
    forms::Form layout() const override;
    forms::Value value(const std::string& box) const override;
    bool edit(const std::string& box, const forms::Value& v, platform::prompt::Ui& ui) override;
    forms::PanelCell panel_cell(const std::string& panel, int cell) const override;
    bool panel_edit(const std::string& panel, int cell, const forms::Value& v,
                    platform::prompt::Ui& ui) override;
    void press(const std::string& button, platform::prompt::Ui& ui) override;
    forms::ContextStrip context() const override;

    // "Statisztikai létszám újraszámítása": false when the question was not answered yes.
    bool recompute(platform::prompt::Ui& ui);
    // The text of its confirmation.
    std::string recompute_question() const;

private:
    platform::store::Database& db_;
    std::string cazon_, cegnev_;
    Date today_;
    platform::store::EarlierYear* earlier_;
};

} // namespace dax::casual
