// Calls the program makes to the system and to the toolkit, seen where it makes them: the test
// program has its own fsync(), fdatasync(), syncfs(), QTextLayout::beginLayout() and endLayout() in
// place of the C library's and the toolkit's, which note the call and then make it. A test hook
// beside a call would go on passing with the call itself gone; these see the call itself.
#pragma once

#include <QtGlobal>

#include <functional>

enum class SyncCall { Fsync, Fdatasync, Syncfs };

// While the object lives, seen(fd, call) runs before each sync the process makes, on the thread
// that makes it, one call at a time.
class SeenSyncs {
public:
    explicit SeenSyncs(std::function<void(int fd, SyncCall call)> seen);
    ~SeenSyncs();
    SeenSyncs(const SeenSyncs&) = delete;
    SeenSyncs& operator=(const SeenSyncs&) = delete;
};

// While the object lives, counts the characters of the texts the toolkit is asked to lay out: a
// text of its own as its layout begins, a document line's as its layout's lines take them (a line
// laid out whole counts its length). Only one lives at a time.
class SeenLayouts {
public:
    SeenLayouts();
    ~SeenLayouts();
    SeenLayouts(const SeenLayouts&) = delete;
    SeenLayouts& operator=(const SeenLayouts&) = delete;

    qint64 characters() const;
};
