#include "platform/FileMoves.h"

#include "platform/FileAccess.h"
#include "platform/Platform.h"

bool AskToReplaceFile(const QString& path, const QString& title)
{
    return MsgBox(PrintableFileName(path) + QStringLiteral(" already exists.\r\nDo you want to replace it?"),
                  vbYesNo | vbExclamation | vbDefaultButton2, title)
        == vbYes;
}
