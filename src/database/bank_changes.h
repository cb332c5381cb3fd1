#pragma once

#include <QObject>

#include "database/ids.h"

/// Announces each question that this program writes into one course through its QuestionBank, once the write is on
/// disk, so that whatever shows or counts questions can read them again. Changes made by other programs are not seen.
class BankChanges : public QObject {
    Q_OBJECT

public:
    enum class Kind { Added, Updated, Removed };

signals:
    /// An update also stands for the passage that the question shares with its group.
    void QuestionChanged(QuestionId id, BankChanges::Kind kind);
};
