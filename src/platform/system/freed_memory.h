#pragma once

/// Has the allocator keep the memory that the program frees, and serve its next requests from it, rather than hand it
/// back to the system, which gives it again as fresh pages that are cleared one by one as they are first touched. A
/// backup or a restore reads whole tables and members of up to 32 MB, frees them and reads the next, so without this
/// a good part of its time goes to clearing pages. Memory in use stays as it was; what the program freed stays its
/// own until it ends. For a program's start, before it works; does nothing where the allocator takes no such advice.
void KeepFreedMemoryForReuse();
