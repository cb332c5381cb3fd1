#pragma once

#include <QDialog>

class OpenCourse;
class QTableWidget;

/// Offers the mapping report as a file in the program folder, as printed pages, or as a grid on screen.
class ReportWindow : public QDialog {
public:
    ReportWindow(QWidget* parent, const OpenCourse& course, QString report);

    void PrintToFile();
    void PrintToPrinter();
    void DisplayPreview();

private:
    const OpenCourse& course_;
    QString report_;
    QWidget* buttons_;
    QTableWidget* grid_;
};
