/*
 * Asks for a path, turns the exam into RTF bytes and writes them there, then reports completion if
 * the command succeeded.
 */
#include "testmaker/vault/ui/export_command.h"

#include "common/ui/file_dialogs.h"
#include "common/ui/message_box.h"
#include "platform/richtext/rtf_writer.h"
#include "platform/system/files.h"
#include "platform/widgets/commands.h"
#include "testmaker/vault/exam_document.h"

void ExportExamToWord(QWidget* parent, const OpenCourse& course, ExamId exam) {
    const QString path =
        ShowSaveDialog(parent, u"Export to Word"_qs, u"DOC (*.doc)"_qs, u"exported_exam.doc"_qs, u"doc"_qs);
    if (path.isEmpty())
        return;
    const bool written = RunCommand([&] {
        // Lives until the lambda ends, so it is gone before the closing message opens.
        const WaitCursor busy;
        WriteFileBytes(path, WriteRtf(ExamAsDocument(course, exam)));
    });
    if (written)
        MessageBox(parent, u"Complete"_qs);
}
