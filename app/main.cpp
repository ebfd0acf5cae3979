#include <QApplication>

#include "mainwindow/Application.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    return RunQuorvan(app);
}
