#pragma once

#include <vector>

#include "backup/transfer/transfer.h"

/// A record that a custom backup offers.
struct BackupCandidate {
    int Id = 0;
    /// Empty for a question: there may be thousands, so QuestionCandidateText reads only those that are shown.
    QString Text{};
    /// Of a student or a session.
    ClassId Class{};
};

/// The records of one kind that the transfer's user may choose among, in the order in which they are listed.
std::vector<BackupCandidate> ListBackupCandidates(const Transfer& transfer, TableCode kind, const SignedOnUser& user);

/// "0020001: Which is a metal? 1) Iron 2) Sulfur".
QString QuestionCandidateText(const CourseDatabase& course, QuestionId id);
