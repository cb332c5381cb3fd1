#include "platform/widgets/large_glyphs.h"

#include <QtGlobal>

void KeepLargeGlyphs() {
    // Read by the painter once, when it first draws text.
    constexpr char kVariable[] = "QT_MAX_CACHED_GLYPH_SIZE";
    if (!qEnvironmentVariableIsSet(kVariable))
        qputenv(kVariable, "192");
}
