#pragma once

#include <QDialog>

#include "backup/standards/full_standard_names.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

/// The office's tool that brings the names of many standards tables into line with a reference table, stopping at
/// each node whose names disagree.
class FullStandardsWindow : public QDialog {
public:
    FullStandardsWindow(QWidget* parent, const Installation& installation);

    /// Start, and Continue after a stop.
    void Continue();

private:
    FullStandardNames names_;
    QLineEdit* referencePath_;
    QLineEdit* standardsPath_;
    QCheckBox* recurse_;
    QLineEdit* offset_;
    QLabel* message_;
    QLineEdit* shortName_;
    QLineEdit* fullName_;
    QPushButton* continue_;
    std::optional<size_t> pending_;
};
