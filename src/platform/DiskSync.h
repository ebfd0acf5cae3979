// Putting what was written onto the disk where the order of the syncs keeps the user's files whole,
// and the test hooks of the file writes. Such a sync is made only by SyncToDisk or SyncFolderToDisk:
// the sync call and the hook through which a test fails it, or notes its place among the other
// steps, are one, so no sync can be dropped, or moved, while its hook stays where it was.
#pragma once

#include "platform/FileAccess.h"
#include "platform/FileMoves.h"

#include <QByteArray>

// What a sync puts on the disk: the open file, or everything written on the file system it lies on.
enum class SyncReach { File, FileSystem };

// Syncs fd, named by path for the hook, unless the test hook of step fails it. 0 when done, else
// the errno of the failure.
int SyncToDisk(int fd, WriteFaultPoint step, const QByteArray& path, SyncReach reach = SyncReach::File);
int SyncToDisk(int fd, MoveStep step, const QByteArray& path, SyncReach reach = SyncReach::File);
// The same for a folder: the names made, renamed or removed in it.
int SyncFolderToDisk(const QByteArray& folder, WriteFaultPoint step);
int SyncFolderToDisk(const QByteArray& folder, MoveStep step);

// Syncs a folder where no test notes the step (a save's rename, a removal): 0 or the errno.
int SyncFolder(const QByteArray& folder);

// The errno with which a test makes a step that is no sync fail, or 0.
int TestFaultAt(WriteFaultPoint step, const QByteArray& path);
int TestFaultAt(MoveStep step, const QByteArray& path);
