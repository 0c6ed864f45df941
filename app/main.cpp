// The program: the application with its title, the main window, the event loop.

#include "app/Unit1.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    Application->SetTitle(QStringLiteral("Пестрышки"));
    int result = 0;
    {
        TForm1 form;
        form.show();
        result = app.exec();
    }
    return result;
}
