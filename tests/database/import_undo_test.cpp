#include "database/import_undo.h"

#include <gmock/gmock.h>

#include <QTemporaryDir>

#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <utility>

#include "platform/system/files.h"
#include "platform/system/paths.h"
#include "support/real_files.h"

namespace {

using testing::IsEmpty;

/// An import whose first change comes only after the seal, when nothing had been kept: the course goes back all the
/// same when the program dies, and a finished one leaves nothing behind.
class ImportUndoTest : public testing::Test {
protected:
    ImportUndoTest() { WriteFileBytes(picture_, "old"); }

    /// Keeps the picture and a table that is still missing once sealed, then changes both as an import would.
    void ChangeAfterTheSeal(ImportUndo& undo) const {
        undo.Seal();
        undo.Keep(picture_);
        undo.KeepTable(table_);
        WriteFileBytes(picture_, "new");
        WriteFileBytes(table_, "rows");
    }

    QTemporaryDir root_;
    const QString course_ = root_.path();
    const QString picture_ = course_ + u"/0000001.gif"_qs;
    const QString table_ = course_ + u"/quests.dbf"_qs;
};

// Undone at once, or put back at the next opening after the program died: either way the course is as it was.
TEST_F(ImportUndoTest, ChangesAfterASealOverNothingAreUndone) {
    const std::pair<const char*, std::function<void()>> endings[] = {
        {"undone at once",
         [&] {
             ImportUndo undo(course_);
             ChangeAfterTheSeal(undo);
             undo.Undo();
         }},
        {"died, and settled at the next opening",
         [&] {
             {
                 ImportUndo undo(course_);
                 ChangeAfterTheSeal(undo);
                 // Dies here: neither finished nor undone.
             }
             ImportUndo::SettleInterrupted(course_);
         }},
    };
    for (const auto& [name, ending] : endings) {
        SCOPED_TRACE(name);
        ending();
        EXPECT_EQ(ReadFileBytes(picture_), "old");
        EXPECT_FALSE(PathExists(table_));
        EXPECT_THAT(ListFolders(course_), IsEmpty());
    }
}

TEST_F(ImportUndoTest, AFinishedImportWithNothingKeptLeavesNoTrace) {
    {
        ImportUndo undo(course_);
        undo.Seal();
        undo.Finish();
    }
    ImportUndo::SettleInterrupted(course_);
    EXPECT_EQ(ReadFileBytes(picture_), "old");
    EXPECT_THAT(ListFolders(course_), IsEmpty());
    EXPECT_THAT(ListFiles(course_), testing::ElementsAre(picture_));
}

// A save of several tables keeps the folder for a moment: a course opened meanwhile waits for it rather than being
// refused as though an import ran, and takes what it saved as it stands.
TEST_F(ImportUndoTest, AMomentaryHoldIsWaitedForAndItsWorkKept) {
    std::promise<void> holding;
    std::thread saver([&] {
        ImportUndo undo(course_);
        undo.Seal();
        undo.Keep(picture_);
        WriteFileBytes(picture_, "new");
        holding.set_value();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        undo.Finish();
    });
    holding.get_future().wait();
    EXPECT_NO_THROW(ImportUndo::SettleInterrupted(course_));
    saver.join();
    EXPECT_EQ(ReadFileBytes(picture_), "new");
    EXPECT_THAT(ListFolders(course_), IsEmpty());
}

/// The real files, but the first folder held is taken away just before its lock is had, as a course opened meanwhile
/// by another program takes away what it finds kept aside and not sealed, the instant after a save has made it.
class FolderTakenAwayFirst final : public RealFiles {
public:
    std::unique_ptr<FolderHold> HoldFolder(const std::filesystem::path& folder) override {
        std::unique_ptr<FolderHold> hold = real_.HoldFolder(folder);
        if (!std::exchange(takenAway_, true))
            real_.RemoveFolder(folder);
        return hold;
    }

private:
    bool takenAway_ = false;
};

// A save whose folder for what it keeps aside is taken away between its making and its lock holds nothing there: it
// makes the folder again and keeps its work, where it would fail to write into a folder that is gone.
TEST_F(ImportUndoTest, ASaveWhoseFolderIsTakenAwayBeforeItsLockMakesItAgain) {
    FolderTakenAwayFirst files;
    const ScopedFileLayer inPlace(files);
    EXPECT_NO_THROW({
        ImportUndo undo(course_);
        undo.Seal();
        undo.Keep(picture_);
        WriteFileBytes(picture_, "new");
        undo.Finish();
    });
    EXPECT_EQ(ReadFileBytes(picture_), "new");
    EXPECT_THAT(ListFolders(course_), IsEmpty());
}

}  // namespace
