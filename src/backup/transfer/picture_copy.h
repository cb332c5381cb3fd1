#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "backup/transfer/transfer_plan.h"

class FileBatch;
class ImportUndo;

/// The markup with each picture number between image tags replaced by what `newNumber` gives for it.
QString RenumberInlinePictures(const QString& markup, const std::function<int(int)>& newNumber);

/// The pictures that the copied rows show. It learns of them, and numbers them, as the rows are written.
class PictureCopy {
public:
    explicit PictureCopy(const TransferJob& job) : job_(job) {}

    /// The picture's number in the destination.
    int Take(int picture);
    const IdMap& NewNumbers() const { return newNumbers_; }

    /// Copies the files of the pictures taken, and the Go On and Stop signs of the planned print schemes, and deletes
    /// those of the schemes left behind. A picture that the source has lost is logged and passed over. `undo`, if
    /// given, learns of each file before it is written or deleted.
    void CopyFiles(const TransferPlan& plan, ImportUndo* undo = nullptr);
    /// The pictures that CopyFiles could not read, or not all of, from the source's image archive.
    const std::vector<int>& Damaged() const { return damaged_; }

private:
    int NewNumber(int picture);
    int NextUnusedNumber();
    /// A picture whose files differ from those of its number in the destination, or that the destination lacks.
    struct Change {
        int Picture;
        int Number;
        PictureFileSet Files;
        QStringList Present;  ///< The suffixes of the destination's files of that number.
    };
    /// What is to be written for the picture: nothing when the destination has it already, when the source lacks it,
    /// or when a backup packs its files where they are.
    std::optional<Change> Compare(int picture, int number);
    /// Keeps what the changes write over, writes new files at once and replacing ones into `replacing`, and adds the
    /// files that they leave behind to `leaving`.
    void Write(const std::vector<Change>& changes, FileBatch& replacing, QStringList& leaving, ImportUndo* undo);
    void CopySchemeSigns(const TablePlan& schemes, ImportUndo* undo) const;
    void DeleteSchemeSigns(const std::vector<int>& schemes, ImportUndo* undo);

    const TransferJob& job_;
    IdMap newNumbers_;
    QStringList newFiles_;
    std::vector<int> damaged_;
    int next_ = 0;
    /// Whether a file was created or deleted in the destination folder.
    bool namesChanged_ = false;
};
