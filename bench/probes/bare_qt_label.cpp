// Baseline for the start-up benchmark: the smallest Qt program with a window
// holding one line of text, ending once the window has been painted.
#include <QApplication>
#include <QLabel>
#include <cstdlib>

#include "paint_exit.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(694, 440);
    new QLabel(QStringLiteral("Keystrel"), &w);
    Exit_After_Paint(w);
    w.show();
    return app.exec();
}
