// Writing to a descriptor without losing a short or interrupted write.
#pragma once

#include <QByteArrayView>

// Writes all of bytes at the descriptor's position, or from `offset` when it is 0 or more. False
// with errno set when it could not (ENOSPC when nothing more went in).
bool WriteAllBytes(int fd, QByteArrayView bytes, qint64 offset = -1);
