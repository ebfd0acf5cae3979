// Moving, renaming, copying and removing whole files for the file pane. None of them ever replaces
// a name that is taken, by any kind of file or link, and none ever copies where a rename does.
// Each returns 0 when done, else the errno of the step that failed, with every file left as it was.
#pragma once

#include <QString>

#include <functional>

// True when something of that name is there: a file, a folder, or a link, wherever it leads.
bool NameIsTaken(const QString& path);

// Gives the file a new name on its file system; EEXIST when the name is taken, EXDEV when the new
// name is on another file system. Where the file system cannot rename without replacing, a second
// name is made and the first removed.
int RenameWithoutReplacing(const QString& from, const QString& to);

// Moves a file to a free name: a rename, and only across file systems a copy that keeps the mode,
// the owner where it may, the times and the extended attributes the target takes. The copy is
// synced and put in place, and its folder synced, before the source is removed and its folder
// synced; a source that cannot be removed stays, and the copy goes again.
int MoveToFreeName(const QString& from, const QString& to);

// Copies a file to a free name with the source's mode; the copy is synced and appears whole or not
// at all.
int CopyToFreeName(const QString& from, const QString& to);

// Removes a file (a link itself, not what it names) and syncs its folder.
int RemoveFileName(const QString& path);

// 0 when the file (a link itself) could be removed now, else the errno its removal would fail
// with: a folder the user may not write or on a read-only file system, a sticky folder where the
// file is another user's, a file or folder made immutable or append-only.
int RemovalError(const QString& path);

// The steps of a move and a copy, where a test may make one fail or note the order.
enum class MoveStep {
    Rename,           // the move's rename (EXDEV makes it copy)
    CopyData,         // the content going into the new file
    CopySync,         // the new file synced
    PlaceCopy,        // the new file given its name
    TargetFolderSync, // the folder of the new name synced
    RemoveSource,     // the source removed
    SourceFolderSync, // the source's folder synced
};
// The hook gets each step and the path it acts on, and returns the errno the step fails with, or 0
// to let it run.
void SetMoveStepHookForTesting(std::function<int(MoveStep, const QString& path)> hook);

// Asks the user whether a file that is there may be replaced: Yes or No, No the default.
bool AskToReplaceFile(const QString& path, const QString& title);
