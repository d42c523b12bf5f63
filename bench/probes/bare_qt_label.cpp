// Baseline for the start-up benchmark: the smallest Qt program showing a
// window with one line of text. It runs until it is ended.
#include <QApplication>
#include <QLabel>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget w;
    w.resize(694, 440);
    new QLabel(QStringLiteral("Keystrel"), &w);
    w.show();
    return app.exec();
}
