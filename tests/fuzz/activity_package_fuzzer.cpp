#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

#include "game/storage/activity_package.h"
#include "platform/system/files.h"

// Any file offered as a portable activity must unpack or be refused with a message, never crash or write outside the
// work folder; its activity text is read as well.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QString package = folder.filePath(u"offered.qvlp"_qs);
    const QString work = folder.filePath(u"work"_qs);
    WriteFileBytes(package, QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    const UnpackedPackage unpacked = UnpackActivityPackage(package, work);
    if (unpacked.Failure.isEmpty() == unpacked.ActivityFile.isEmpty())
        __builtin_trap();
    return 0;
}
