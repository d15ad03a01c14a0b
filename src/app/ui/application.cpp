#include "app/ui/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>
#include <clocale>
#include <map>
#include <string>
#include <string_view>

#include "app/ui/widget_map.h"

namespace dax::app::ui {

namespace {

// The texts of the print and page dialogs that Qt's own Hungarian file lacks.
class MissingQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr,
                      int = -1) const override {
        static const std::map<std::string, const char*> k_texts = {
            {"Pages", "Oldalak"},
            {"Double Sided Printing", "Kétoldalas nyomtatás"},
            {"Long side binding", "Kötés a hosszabbik oldalon"},
            {"Short side binding", "Kötés a rövidebbik oldalon"},
            {"Banner page at start", "Fedőlap elöl"},
            {"Banner page at end", "Fedőlap a végén"},
            {"CUPS Banner page", "CUPS fedőlap"},
            {"Invalid Pages Definition", "Hibás oldalmegadás"},
            {"Advanced Option Conflicts", "Ütköző speciális beállítások"},
            {"Duplex Settings Conflicts", "Ütköző kétoldalas beállítások"},
            {"Page Setup Conflicts", "Ütköző oldalbeállítások"},
            {"There are conflicts in some options. Please fix them.",
             "Néhány beállítás ütközik egymással. Kérem, javítsa őket."},
            {"Please turn one of those options off.", "Kérem, kapcsolja ki az egyiket."},
            {"Print Device Input Slot", "A nyomtató papíradagolója"},
            {"Print Device Output Bin", "A nyomtató papírgyűjtője"},
            {"File %1 is not writable.", "A(z) %1 fájl nem írható."},
            {"Please choose a different file name.", "Kérem, válasszon más fájlnevet."},
            {"Unable to load printer plugin", "A nyomtató bővítménye nem tölthető be"},
        };
        const std::string_view ctx = context ? context : "";
        if (!(ctx.starts_with("QPrint") || ctx.starts_with("QPageSetup") ||
              ctx.starts_with("QUnixPrint") || ctx.starts_with("QCups") ||
              ctx.starts_with("QCUPS") || ctx.starts_with("QPPD")))
            return {};
        const auto it = k_texts.find(source ? source : "");
        return it == k_texts.end() ? QString() : QString::fromUtf8(it->second);
    }
};

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    // Qt takes the C library's locale from the desktop's settings; on a Hungarian desktop that
    // is a decimal comma, which libraries printing or reading numbers through the C library
    // (workbook writers, file readers) would put into files meant for other programs. Numbers
    // on screen go through QLocale and are not touched by this.
    std::setlocale(LC_NUMERIC, "C");
    setApplicationName("Dax2017");
    setApplicationDisplayName("Dax2017");
    // Qt's own texts (message box buttons, the print dialog and its preview) in Hungarian.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    auto* qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Hungarian), "qt", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
    // Installed last, asked first: it answers only what Qt's file leaves in English.
    installTranslator(new MissingQtTexts(this));
    start_widget_map(this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        if (on_error)
            on_error(e.what());
        else
            QMessageBox::critical(nullptr, "HIBA", QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace dax::app::ui
