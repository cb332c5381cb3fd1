#pragma once

#include <QDialog>

struct ImportPreview;

/// Lists what an import is about to bring in. Accepted by Continue alone.
class ImportResultsWindow : public QDialog {
public:
    ImportResultsWindow(QWidget* parent, const ImportPreview& preview);
};
