#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

/// A member to unpack, as the archive's index states it to the zip library, and the file that it becomes.
struct MemberToUnpack {
    QString Name;
    QString Path;
    std::uint64_t Size = 0;
    std::uint64_t PackedSize = 0;
    std::uint32_t Crc = 0;
    std::uint16_t Method = 0;
    /// A file that may already hold the member's bytes, such as the same table of the course that a backup is restored
    /// over; empty for none.
    QString Likeness;
};

/// Unpacks the members of `archive` into files written in place and not synced: the small ones in their order, while
/// helper threads inflate the large ones, which are written after them in their order. All reading and writing is done
/// on the calling thread through the file layer, in the same order on every run. A member that this reader does not
/// take on itself (encrypted, of another method, far larger than most, or stated otherwise in the archive's own index
/// than the library says) is handed to `alone`, in its turn, which answers the error for it, empty when it was
/// unpacked. A large member whose `Likeness` file has its stated size and checksum is written from that file's bytes
/// rather than inflated, since checking a checksum costs a fraction of inflating. Answers the error of the first member
/// that fails, in words for the user; that member leaves no file, and those written before it stay. A failed write
/// throws a Failure, and so does a failed read of a likeness, which names that file.
QString UnpackInParallel(const QString& archive, const std::vector<MemberToUnpack>& members,
                         const std::function<QString(const MemberToUnpack&)>& alone);
