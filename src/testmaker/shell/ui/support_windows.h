#pragma once

#include <QString>
#include <QUrl>

class Installation;
class QWidget;

/// "Version 1.0", and the edition when that is the office's.
[[nodiscard]] QString VersionText(const Installation& installation);

void ShowAbout(QWidget* parent, const Installation& installation);

/// Opens [Support] ChatAddress in the browser or, when none is set, says whom to call.
void OpenLiveChat(QWidget* parent, const Installation& installation);

/// Whether [Network] WebHost is set.
[[nodiscard]] bool CanDownloadSubjects(const Installation& installation);
/// The web page with further subjects, which is told the first area's name.
[[nodiscard]] QUrl SubjectsPageAddress(const Installation& installation);
/// Leads to that page. The caller reads the areas anew afterwards.
void ShowDownloadSubjects(QWidget* parent, const Installation& installation);
