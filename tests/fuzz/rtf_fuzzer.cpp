/*
 * Reads any bytes as RTF, then writes the result and reads that back; the two are not compared.
 */
#include "fuzz/gui_application.h"
#include "platform/richtext/rtf_reader.h"
#include "platform/richtext/rtf_writer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    StartGuiApplication();
    const RichText text = ReadRtf(QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    ReadRtf(WriteRtf(text));
    return 0;
}
