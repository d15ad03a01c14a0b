// Saves the whole screen of the X display the tests run on as a PNG: the desktop scenarios keep
// one after each step as their output, for a person to look at.
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: dax_screen_shot FILE.png\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || !screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "dax_screen_shot: the screen could not be saved to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
