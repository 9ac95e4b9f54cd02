#include "shell/modglobal.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return modGlobal::StartRoutine(app);
}
