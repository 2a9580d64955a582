// The floor of the start-up benchmark: the least a Qt Widgets program does
// to show one window. With --text the window also shows a line of text, so
// the fonts are set up before it is shown, as in any window with text.

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Minimal window"));
    window.resize(505, 352);
    if (app.arguments().contains(QStringLiteral("--text"))) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(new QLabel(QStringLiteral("A line of text"), &window));
    }
    window.show();
    return app.exec();
}
