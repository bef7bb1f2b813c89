#pragma once

namespace velmora {

// While it lives, the files the process creates are for the user alone: the process's file mask on POSIX
// systems (new files are private by default elsewhere). The mask is the process's: for short, bounded work
// such as one cache write, not for code that waits.
class PrivateFileMask {
public:
    PrivateFileMask();
    ~PrivateFileMask();
    PrivateFileMask(const PrivateFileMask&) = delete;
    PrivateFileMask& operator=(const PrivateFileMask&) = delete;

private:
    unsigned m_previous = 0;
};

}  // namespace velmora
