#include "mainwindow/Application.h"

#include "mainwindow/MDIForm1.h"

#include <QApplication>

int RunQuorvan(QApplication& app)
{
    QApplication::setApplicationName(QStringLiteral("Quorvan"));
    QApplication::setOrganizationName(QStringLiteral("Quorvan"));
    QApplication::setApplicationVersion(QStringLiteral("98.04"));
    MDIForm1* main = MainForm();
    main->show();
    return app.exec();
}
