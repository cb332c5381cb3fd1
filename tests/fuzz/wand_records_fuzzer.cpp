#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "responders/serial/wand_records.h"

// Any bytes from a receiver, cut into arrivals anywhere, give only presses of wands 0 to 49 and of keys that the large
// wand has, and keep no more than a bounded tail.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    WandRecords records;
    for (std::size_t at = 0; at < size;) {
        // Each arrival's first byte gives its length.
        const std::size_t length = std::min<std::size_t>(data[at] % 64 + 1, size - at - 1);
        const QString text = QString::fromLatin1(reinterpret_cast<const char*>(data + at + 1), qsizetype(length));
        at += 1 + length;
        for (const WandRecords::Record& record : records.Take(text)) {
            const int key = static_cast<int>(record.Key);
            const int row = key / 10 - 30;
            const int column = key % 10;
            if (record.Wand < 0 || record.Wand > WandRecords::kHighestWand || row < 2 || row > 9 || column < 1 ||
                column > 3 || key == 363)
                __builtin_trap();
        }
        if (records.Kept().size() > 1024 + 64)
            __builtin_trap();
    }
    return 0;
}
