/*
 * Supplies the small course that the editor tests run on, with helpers that store an exam,
 * describe it as text, make a picture and fingerprint a folder.
 */
#pragma once

#include <QCryptographicHash>

#include "exams/exam_store.h"
#include "exams/question_draft.h"
#include "platform/images/pictures.h"
#include "platform/system/files.h"

/// Provided questions 1 to 4, of which 1 and 2 are a group and 4 is an instruction; user 7 wrote 5 and 6.
inline const QString kEditorCourse =
    uR"(
skills: Recall, Apply
tree: 1 Science
# 2 Matter
# 3 Life
question: 1 Which is a <b>metal</b>?
passage: the table of elements.
* Iron
- Neon
question: 2 Which is a gas?
group: 1
- Iron
* Neon
question: 3 Which is alive?
* Moss
- Sand
- Salt
calculator: yes
question: 4 Answer all questions.
type: instruction
question: 5 Name a fish.
answer: Trout
author: 7
question: 6 Name a bird.
answer: Wren
author: 7
)"_qs;

// Each inner list is one version, and numbering starts again at firstNumber in each. {{3, 1}, {5}}
// gives question 3 number 1 and question 1 number 2 in version 0, and question 5 number 1 in
// version 1.
inline ExamId StoreExam(const CourseDatabase& course, UserId owner, const std::vector<std::vector<int>>& versions,
                        int firstNumber = 1) {
    std::vector<ExamQuestionRow> rows;
    for (int version = 0; version < std::ssize(versions); ++version) {
        int number = firstNumber;
        for (const int id : versions[version])
            rows.push_back({.Question = QuestionId(id), .Number = number++, .Version = version});
    }
    return ExamStore(course).Create({.Owner = owner, .Name = u"Quiz"_qs, .Date = QDate(2024, 3, 7)}, rows);
}

/// "number:question" for each entry of a stored version.
inline QString ExamText(const CourseDatabase& course, ExamId exam, int version = 0) {
    // An exam of questions 3 and 5 reads "1:3 2:5", so one comparison covers both order and
    // numbering.
    QStringList entries;
    for (const SelectedQuestion& entry : ExamStore(course).Read(exam, version).Entries)
        entries << u"%1:%2"_qs.arg(entry.QuestionNumber).arg(entry.Id.Number());
    return entries.join(u' ');
}

// A plain 300 by 200 picture, given both as an image and as the bytes of its GIF file.
inline PendingPicture PictureOf(Qt::GlobalColor color) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(color);
    return {image, {{u".GIF"_qs, PictureToBytes(image, u"gif"_qs)}}};
}

/// A digest of each file of the folder.
inline std::map<QString, QByteArray> FolderDigest(const QString& folder, const QStringList& patterns = {}) {
    // Keyed by file name, so two digests differ when a file was added, removed or changed.
    std::map<QString, QByteArray> digests;
    for (const QString& path : ListFiles(folder, patterns))
        digests[QFileInfo(path).fileName()] = QCryptographicHash::hash(ReadFileBytes(path), QCryptographicHash::Md5);
    return digests;
}
