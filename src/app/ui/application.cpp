#include "app/ui/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

namespace dax::app::ui {

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName("Dax2017");
    setApplicationDisplayName("Dax2017");
    // Qt's own texts (message box buttons, the print dialog and its preview) in Hungarian.
    QLocale::setDefault(QLocale(QLocale::Hungarian, QLocale::Hungary));
    auto* qt = new QTranslator(this);
    if (qt->load(QLocale(QLocale::Hungarian), "qt", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qt);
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
