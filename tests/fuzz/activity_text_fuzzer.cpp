#include <cstddef>
#include <cstdint>

#include "game/storage/activity_text.h"
#include "platform/system/text_encoding.h"

// Any text at all must give an activity or a refusal, never a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QString text = FromWindows1252(QByteArrayView(reinterpret_cast<const char*>(data), qsizetype(size)));
    std::ignore = ReadActivityText(text);
    return 0;
}
