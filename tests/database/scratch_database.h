#pragma once

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include "common/installation.h"
#include "database/course_database.h"
#include "database/schema/construction.h"
#include "database/table_files.h"
#include "platform/dbf/table.h"
#include "platform/system/files.h"

/// An installation without any courses, and an empty folder whose tables come into being as they are used.
class ScratchDatabase : public testing::Test {
protected:
    QString Path(const QString& name) const { return folder_ + u'/' + name; }

    /// Creates a table as an older edition had it.
    void CreateTableWithout(const QString& table, const std::vector<std::string>& names) const {
        TableDefinition definition = *FindTableDefinition(table);
        const auto isLeftOut = [&names](const auto& each) { return std::ranges::count(names, each.Name) > 0; };
        std::erase_if(definition.Fields, isLeftOut);
        std::erase_if(definition.Tags, isLeftOut);
        CreateTableFromDefinition(folder_, definition);
    }

    /// Every file of the folder with its bytes, and every subfolder.
    QMap<QString, QByteArray> Snapshot() const {
        QMap<QString, QByteArray> files;
        for (const QString& path : ListFiles(folder_) + ListFolders(folder_))
            files[QFileInfo(path).fileName()] = TryReadFileBytes(path).value_or(QByteArray());
        return files;
    }

    QTemporaryDir root_;
    Installation installation_{CreateFolderPath(root_.filePath(u"program"_qs)), root_.filePath(u"temp"_qs)};
    DatabaseSettings settings_ = DatabaseSettings(installation_).Deferred();
    QString folder_ = CreateFolderPath(root_.filePath(u"course"_qs));
    CourseDatabase course_{folder_, settings_};
};

inline Question MultipleChoice(const QString& text) {
    Question question;
    question.Text = text;
    question.Answers = {{{u"Mercury"_qs}, {u"Venus"_qs}, {u"Earth"_qs}, {u"Mars"_qs}}};
    question.CorrectIndex = 2;
    question.Type = QuestionType::MultipleChoice;
    return question;
}

/// The error that `work` throws; fails the test when it throws none.
template <class Work>
DatabaseError ErrorOf(Work work) {
    try {
        work();
    } catch (const DatabaseError& error) {
        return error;
    }
    throw std::logic_error("no DatabaseError was thrown");
}
