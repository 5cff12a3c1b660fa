#include "demotranslation.h"
#include "uqorinputtaskdialogdemo.h"

#include "taskdialog/qt/systemservices.h"

#include <QApplication>

using namespace Qor;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The demo speaks the user's language where it has a translation for it.
    const TDemoTranslation translation(QLocale::system());
    TForm1 Form1;
    SetApplicationMainForm(&Form1);
    Form1.show();
    return application.exec();
}
