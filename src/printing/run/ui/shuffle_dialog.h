#pragma once

class QWidget;

/// Asks whether that many questions, which want to be asked, may have their answers shuffled. Only No refuses.
[[nodiscard]] bool AskShufflePermission(QWidget* parent, int count);
