#pragma once

#include <optional>

struct TransferSettings;

enum class BackupKind { Complete, Custom };

/// Asks for a complete or a custom backup, and for the second what content it is to offer. Sets that content in
/// `settings`. Nothing for Back.
[[nodiscard]] std::optional<BackupKind> AskBackupKind(TransferSettings& settings);
