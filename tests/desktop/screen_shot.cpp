// Saves the whole screen of the X display the tests run on as a PNG: the desktop scenarios keep
// one after each step as their output, for a person to look at. With --pixel it prints the
// colour ("#rrggbb") of one point of the screen instead, for a scenario to check.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv) {
    const bool pixel = argc == 4 && std::strcmp(argv[1], "--pixel") == 0;
    if (argc != 2 && !pixel) {
        std::fprintf(stderr, "usage: dax_screen_shot FILE.png | --pixel X Y\n");
        return 2;
    }
    QGuiApplication app(argc, argv);
    QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        std::fprintf(stderr, "dax_screen_shot: no screen\n");
        return 1;
    }
    if (pixel) {
        const int x = std::atoi(argv[2]), y = std::atoi(argv[3]);
        const QImage one = screen->grabWindow(0, x, y, 1, 1).toImage();
        std::printf("%s\n", one.pixelColor(0, 0).name().toUtf8().constData());
        return 0;
    }
    if (!screen->grabWindow(0).save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "dax_screen_shot: the screen could not be saved to %s\n", argv[1]);
        return 1;
    }
    return 0;
}
