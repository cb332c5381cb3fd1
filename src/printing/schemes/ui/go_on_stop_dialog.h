#pragma once

#include <QDialog>

#include "platform/widgets/layout.h"

class PrintOptions;
class QCheckBox;

/// Switches the Go On and Stop pictures of the footer on and off, and chooses their files.
class GoOnStopDialog : public QDialog {
public:
    GoOnStopDialog(QWidget* parent, PrintOptions& options);

protected:
    /// Esc keeps the choice, as OK does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    [[nodiscard]] Column PictureChooser(const QString& name, const QString& sign, QString& path);
    void Keep();

    PrintOptions& options_;
    QString goOnPath_;
    QString stopPath_;
    QCheckBox* enabled_;
};
