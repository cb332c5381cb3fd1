#pragma once

#include "backup/transfer/transfer_settings.h"

class QWidget;

/// Lets the maker's staff choose how imports are renumbered. OK sets `mode`, and stores it with its id ranges for later
/// runs.
void ShowOfficeTools(QWidget* parent, const Installation& installation, RemapMode& mode);
