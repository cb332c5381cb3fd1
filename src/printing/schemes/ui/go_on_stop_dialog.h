#pragma once

#include <QDialog>

#include "platform/widgets/layout.h"
#include "printing/layout/page_signs.h"

class PrintOptions;
class QCheckBox;

/// Switches the Go On and Stop pictures of the footer on and off, and chooses their files.
class GoOnStopDialog : public QDialog {
public:
    /// Import Image starts in `imageFolder`, and leaves there the folder that it showed last.
    GoOnStopDialog(QWidget* parent, PrintOptions& options, QString& imageFolder);

protected:
    /// Esc keeps the choice, as OK does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] Column PictureChooser(PageSign sign, QString& path);
    void Keep();

    PrintOptions& options_;
    QString& imageFolder_;
    QString goOnPath_;
    QString stopPath_;
    QCheckBox* enabled_;
};
