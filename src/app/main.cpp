#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("KAVO-QZ [versão 2022]"));
    QMainWindow window;
    window.setWindowTitle(QApplication::applicationName());
    window.show();
    return QApplication::exec();
}
