#pragma once
// A report host for the tests that read what a form prints: every document previewed is drawn
// as a PDF file and read back by pdftotext (poppler-utils), so the tests see the text the page
// carries as another program reads it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "forms/report_output.h"
#include "platform/report/ui/painter.h"

namespace dax::testing {

// The text layer of a PDF file in reading order, its columns kept apart by blanks.
inline std::string pdf_text(const std::filesystem::path& pdf) {
    const std::filesystem::path txt = std::filesystem::path(pdf).replace_extension(".txt");
    const std::string cmd =
        "pdftotext -enc UTF-8 -layout '" + pdf.string() + "' '" + txt.string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0) << "pdftotext (poppler-utils) is needed";
    std::ifstream in(txt, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The lines of a text that hold `part`, each with its runs of blanks made one.
inline std::vector<std::string> lines_with(const std::string& text, const std::string& part) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find(part) == std::string::npos) continue;
        std::string squeezed;
        for (char c : line)
            if (c != ' ' || (!squeezed.empty() && squeezed.back() != ' ')) squeezed += c;
        while (!squeezed.empty() && squeezed.back() == ' ')
            squeezed.pop_back();
        out.push_back(squeezed);
    }
    return out;
}

class PdfTextHost : public forms::LstHost {
public:
    explicit PdfTextHost(std::filesystem::path dir) : dir_(std::move(dir)) {}
    void preview(const platform::report::Document& doc) override {
        const auto file = dir_ / ("report" + std::to_string(texts.size() + 1) + ".pdf");
        platform::report::ui::write_pdf(doc, file);
        texts.push_back(pdf_text(file));
    }
    void print_default(const platform::report::Document&,
                       const platform::report::PageRange&) override {}
    bool print_chosen(const platform::report::Document&,
                      const platform::report::PageRange&) override {
        return false;
    }
    // The dialog: "Preview", then its exit button.
    void run(forms::ReportOutput& model, platform::prompt::Ui& ui) override {
        model.preview(ui);
        model.exit();
    }
    std::vector<std::string> texts; // of every document previewed, in turn

private:
    std::filesystem::path dir_;
};

} // namespace dax::testing
