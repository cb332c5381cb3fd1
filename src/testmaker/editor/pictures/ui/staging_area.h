#pragma once

#include "platform/widgets/crop_view.h"
#include "testmaker/editor/pictures/work_picture.h"

class Installation;
class QPushButton;

/// The source picture of a picture window, from which the teacher crops, and the commands that fill it.
class StagingArea : public CropView {
public:
    /// The window puts them into its layout.
    struct CommandButtons {
        QPushButton* Paste;
        QPushButton* Load;
        QPushButton* NewEquation;
        QPushButton* EditEquation;
        QPushButton* LoadEquation;
        QPushButton* SaveEquation;
    };

    /// Load New Image starts in `imageFolder`, and leaves there the folder that it showed last.
    StagingArea(const Installation& installation, QString& imageFolder);

    [[nodiscard]] const CommandButtons& Commands() const { return buttons_; }
    [[nodiscard]] const WorkPicture& Staged() const { return staged_; }
    /// An equation was written that has been neither delivered nor saved to a file.
    [[nodiscard]] bool HoldsUnusedEquation() const { return holdsUnusedEquation_; }
    /// Asks when closing the window would lose such an equation.
    [[nodiscard]] bool MayBeLeft();

    /// New pixels for what is staged. Its equation stays, since they may be the same picture touched up.
    void StageImage(const QImage& image);
    void DeliverAll() { Deliver(staged_); }
    /// Opens an equation file's contents in the equation window, and stages the result.
    void EditEquation(const QByteArray& equationFile);

    /// Something new has been staged.
    std::function<void()> Filled;
    /// A cropped part or all of it; a vector picture as soon as it is loaded. Never empty.
    std::function<void(const WorkPicture&)> Delivered;

private:
    void Stage(WorkPicture picture);
    void Deliver(const WorkPicture& picture);
    void Paste();
    void Load();
    void Crop(QRect pixels);
    void LoadEquation();
    void SaveEquation();
    [[nodiscard]] QString ArchiveFolder() const;

    const Installation& installation_;
    QString& imageFolder_;
    CommandButtons buttons_;
    WorkPicture staged_;
    bool holdsUnusedEquation_ = false;
};
