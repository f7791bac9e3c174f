// Lexmigrate carries learning progress from one installation's word
// database to another's.

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Lexmigrate"));
    QLabel window(QStringLiteral("Lexmigrate"));
    window.setWindowTitle(QStringLiteral("Lexmigrate"));
    window.resize(360, 120);
    window.show();
    return app.exec();
}
