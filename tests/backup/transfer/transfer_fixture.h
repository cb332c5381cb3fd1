#pragma once

#include <gmock/gmock.h>

#include <QStringList>

#include "backup/transfer/transfer.h"
#include "support/driven_clock.h"
#include "support/test_print.h"

/// A teacher who agrees to the questions that contain one of `Agrees`, and remembers what was said.
struct ScriptedTeacher : TransferObserver {
    void Inform(const QString& text) override { Told << text; }
    void Warn(const QString& text) override { Warned << text; }
    bool Confirm(const QString& question) override;
    OverwriteAnswer AskOverwrite(const QString& question) override;
    bool ConfirmImport(const ImportPreview& preview) override;
    QString AskText(const QString&, const QString&) override { return u"Pat"_qs; }

    QStringList Agrees;
    std::vector<OverwriteAnswer> OverwriteAnswers;
    std::function<bool()> AtPreview = [] { return true; };
    QStringList Asked;
    QStringList Told;
    QStringList Warned;
    ImportPreview Preview;
};

/// Every row and picture of a folder, as a reader that is not ours sees them.
QStringList DumpCourse(const QString& folder);

/// The lines of `wanted` that `found` lacks.
QStringList Missing(const QStringList& wanted, const QStringList& found);

/// Gives the course one of everything that a teacher makes, under the same ids whatever the `word` that marks the
/// texts: questions 20000 to 20002, exam 20001, scheme 2, class 2, student 100, session 1, node 20001 and picture 20001
/// on.
void AddTeachersWork(const OpenCourse& course, const QString& word);

/// Moves the course's exams and its session on a day, as giving and playing them again does, so that a backup made
/// before holds them otherwise and an import adds them as second ones unless the teacher agrees to overwrite.
void MoveOnSinceBackup(const OpenCourse& course);

/// The references between the course's rows that lead nowhere.
QStringList BrokenReferences(const CourseDatabase& course);

class TransferTest : public testing::Test {
protected:
    TransferTest() { AddTeachersWork(home_.Course(), u"red"_qs); }
    /// With only this course, given as in docs/course-source.md.
    explicit TransferTest(const QString& courseText) : home_(courseText) { AddTeachersWork(home_.Course(), u"red"_qs); }

    Transfer TransferOf(const TestInstallation& place, std::optional<TransferSettings> settings = {});
    /// A complete backup of the home course.
    QString BackUp();
    TransferOutcome Import(const TestInstallation& place, const QString& file);

    TestPrint home_;
    ScriptedTeacher teacher_;
    DrivenClock clock_;
    TransferSettings settings_{
        .Interactive = true, .User = {.Id = UserId(1), .IsAdministrator = true}, .ImportClassificationTree = true};
};
