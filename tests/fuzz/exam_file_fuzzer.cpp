/*
 * Parses any bytes as an exam file and, if they are accepted, formats the result and parses it
 * again with the same cipher. A second refusal, another question count or other short answers
 * abort the run.
 */
#include <cstdint>
#include <cstdlib>

#include "common/cipher.h"
#include "exams/exam_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const StringCipher cipher(u"fuzz"_qs);
    const std::optional<ExamFile> file = ParseExamFile(QByteArrayView(data, static_cast<qsizetype>(size)), cipher);
    if (!file)
        return 0;

    // Whatever was accepted survives being written and read again.
    const std::optional<ExamFile> again = ParseExamFile(FormatExamFile(*file), cipher);
    if (!again || again->Questions.size() != file->Questions.size() || again->ShortAnswers != file->ShortAnswers)
        std::abort();
    return 0;
}
