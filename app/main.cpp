#include "UQorInputTaskDialogDemo.h"

#include "systemservices.h"

#include <QApplication>

using namespace Qor;

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    TForm1 Form1;
    SetApplicationMainForm(&Form1);
    Form1.show();
    return application.exec();
}
