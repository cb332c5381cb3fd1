#pragma once

/// Has the allocator keep the memory that the program frees, and serve its next requests from it, rather than hand it
/// back to the system, which gives it again as fresh pages that are cleared one by one as they are first touched. A
/// backup or a restore reads whole tables and members of up to 32 MB, frees them and reads the next, so without this
/// a good part of its time goes to clearing pages. Memory in use stays as it was; what the program freed stays its
/// own until it is handed back (HandBackFreedMemory). For a program's start, before it works; does nothing where the
/// allocator takes no such advice.
void KeepFreedMemoryForReuse();

/// Hands what the program has freed back to the system, for when a piece of work is over and the program waits on the
/// teacher: kept for reuse, it would stay the program's, up to the size of the largest work, until the program ends.
void HandBackFreedMemory();

/// Hands back what was freed when it goes, however the work that it guards ends.
class FreedMemoryHandBack {
public:
    FreedMemoryHandBack() = default;
    FreedMemoryHandBack(const FreedMemoryHandBack&) = delete;
    FreedMemoryHandBack& operator=(const FreedMemoryHandBack&) = delete;
    ~FreedMemoryHandBack() { HandBackFreedMemory(); }
};
