#pragma once

#include <QDialog>
#include <QStringList>

#include "database/database_settings.h"

class QListWidget;

/// Rebuilds chosen tables of the management folder or of an installed course, whether they look damaged or not.
class RepairWindow : public QDialog {
public:
    explicit RepairWindow(const Installation& installation, QWidget* parent = nullptr);

    /// Whether the window closed because a table could not be repaired. The program must then end.
    bool FailedFatally() const { return failedFatally_; }

private:
    void AddLocation(const QString& name, const QString& folder);
    QString ChosenFolder() const;
    void ListTables();
    QStringList ListedFiles(bool onlySelected) const;
    void RepairSelected();
    void Repair(const QStringList& files);

    DatabaseSettings settings_;
    QListWidget* locations_;
    QListWidget* files_;
    bool failedFatally_ = false;
};
