/*
 * Calls ReturnLargeBlocksWhenFreed before any QApplication exists, then returns RunQuorvan's
 * result.
 */
#include <QApplication>

#include "mainwindow/Application.h"
#include "platform/LargeBlocks.h"

int main(int argc, char* argv[])
{
    ReturnLargeBlocksWhenFreed();
    QApplication app(argc, argv);
    return RunQuorvan(app);
}
