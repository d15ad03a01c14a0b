#pragma once
// A report host that keeps every document the forms send out as its plain text, with the output
// it went to, and tells the certificates apart by their titles.
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "platform/report/text_output.h"

namespace dax::certificates::testing {

class TextHost : public forms::LstHost {
public:
    enum class Kind { Preview, Default, Chosen };
    struct Out {
        Kind kind;
        std::string text;
    };

    void preview(const platform::report::Document& doc) override {
        outs.push_back({Kind::Preview, platform::report::render_text(doc)});
    }
    void print_default(const platform::report::Document& doc,
                       const platform::report::PageRange&) override {
        outs.push_back({Kind::Default, platform::report::render_text(doc)});
    }
    bool print_chosen(const platform::report::Document& doc,
                      const platform::report::PageRange&) override {
        outs.push_back({Kind::Chosen, platform::report::render_text(doc)});
        return true;
    }
    // The dialog of `lst`: "Preview", then the exit button.
    void run(forms::ReportOutput& model, platform::prompt::Ui& ui) override {
        ++dialogs;
        model.preview(ui);
        model.exit();
    }

    // The reports sent out, by the title each one prints.
    std::vector<std::string> reports() const {
        std::vector<std::string> names;
        for (const Out& o : outs)
            names.push_back(name_of(o.text));
        return names;
    }
    static std::string name_of(const std::string& text) {
        // The lists' own titles first: their footers count pages too.
        const std::pair<const char*, const char*> marks[] = {{"havi járulékadatok", "adoig3"},
                                                             {"Üzenetek", "mgj"},
                                                             {"álláskeresési járadék", "jarad"},
                                                             {"levont járulékokról", "mu3ig"},
                                                             {"JÖVEDELEMIGAZOLÁS", "ebi1"},
                                                             {"Nem rendszeres jövedelmek", "ebi2"},
                                                             {"Szabadság", "k4sz1"},
                                                             {"MUNKÁLTATÓI IGAZOLÁS", "muig"},
                                                             {"1. lap (", "tkot1"},
                                                             {"2. lap (", "tkot2"},
                                                             {"3. lap (", "tkot3"},
                                                             {"1. oldal", "adoig1"},
                                                             {"2. oldal", "adoig2"}};
        for (const auto& [mark, name] : marks)
            if (text.find(mark) != std::string::npos) return name;
        return "?";
    }

    std::vector<Out> outs;
    int dialogs = 0;
};

} // namespace dax::certificates::testing
