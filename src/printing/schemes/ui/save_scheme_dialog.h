#pragma once

#include <QDialog>

class PrintOptions;
class QCheckBox;
class QComboBox;

/// Names the present settings and stores them as a scheme, which then is the loaded one.
class SaveSchemeDialog : public QDialog {
public:
    SaveSchemeDialog(QWidget* parent, PrintOptions& options);

private:
    void Save();
    void SaveOwn(const QString& name);
    void SaveShared();

    PrintOptions& options_;
    QComboBox* name_;
    QCheckBox* makeDefault_;
};
