#pragma once

#include <QDialog>

#include <optional>

#include "platform/pages/page_document.h"

class Installation;
class QComboBox;
class QLineEdit;

/// Finds the offset that lines the sign font up with the text around it on the teacher's printer, and stores it as
/// [Printing] QylFontOffset. Accepted once it has been stored.
class FontCalibrationWindow : public QDialog {
public:
    /// The sheets go to `printerName`, or without one to the default printer.
    FontCalibrationWindow(QWidget* parent, const Installation& installation, QString printerName = {});

private:
    /// Nothing, after a message, when the typed text is no offset.
    std::optional<int> ChosenOffset();
    void Print(const PageDocument& sheet);
    void Verify();
    void Save();

    const Installation& installation_;
    QString printerName_;
    QComboBox* offsets_;
    QLineEdit* custom_;
};
