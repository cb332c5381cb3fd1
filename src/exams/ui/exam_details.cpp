/*
 * Checks what the teacher typed for an exam's name and date before it is stored, and supplies the
 * product name for messages. Each failed check goes through Refuse, which explains the reason and
 * moves the focus.
 */
#include "exams/ui/exam_details.h"

#include <QLineEdit>

#include "common/ui/message_box.h"
#include "database/open_course.h"
#include "exams/typed_date.h"
#include "platform/system/text_encoding.h"

namespace {

void Refuse(QLineEdit& box, const QString& reason) {
    MessageBox(box.window(), reason, Icon::Information);
    box.setFocus();
}

}  // namespace

// The checks run in the order date, empty name, storable name, and stop at the first failure, so
// the teacher sees one message at a time.
std::optional<QDate> CheckExamDetails(QLineEdit& nameBox, QLineEdit& dateBox, QDate today) {
    const QDate date = ParseTypedDate(dateBox.text(), today);
    if (!date.isValid())
        Refuse(dateBox, u"Invalid date entered.\nEnter a correct date and try again."_qs);
    else if (nameBox.text().trimmed().isEmpty())
        Refuse(nameBox, u"Please enter an exam description."_qs);
    else if (CheckNameIsStorable(nameBox))
        return date;
    return std::nullopt;
}

bool CheckNameIsStorable(QLineEdit& nameBox) {
    const QString unstorable = CharactersOutsideWindows1252(nameBox.text());
    // The message lists the offending characters themselves, so they can be found in a long name.
    if (!unstorable.isEmpty())
        Refuse(nameBox, u"An exam's name cannot hold these characters: "_qs + unstorable);
    return unstorable.isEmpty();
}

QString ShortProductName(const OpenCourse& course) {
    return course.Settings().String(u"ShortTovrelName"_qs, u"Tovrel"_qs);
}
