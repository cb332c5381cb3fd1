#pragma once

#include <QStringList>

#include <set>
#include <utility>
#include <vector>

#include "database/ids.h"

/// What an import or a migration is about to bring in. Every list is in the order of the old ids.
struct ImportPreview {
    QString DestinationFolder;
    std::vector<std::pair<QuestionId, QuestionId>> Questions;  ///< Old id, new id.
    /// The old ids of the questions that the destination holds already, matched or alike under the same id, which
    /// the import brings nothing of.
    std::set<QuestionId> Held;
    QStringList Classes;
    QStringList Students;  ///< "Last, First".
    QStringList Exams;
    QStringList Sessions;
    QStringList Activities;
};

enum class OverwriteAnswer { Yes, No, YesToAll };

/// How a transfer asks its questions and tells its progress. As it stands it suits a run that nobody watches: it shows
/// nothing and agrees to nothing.
class TransferObserver {
public:
    virtual ~TransferObserver() = default;

    /// A line for the run log.
    virtual void Log(const QString& /*line*/) {}
    /// Whether Log keeps the lines anywhere, so that lines of which there are many are worth making.
    virtual bool KeepsLog() const { return false; }
    /// The name of a step, for diagnostic runs to show.
    virtual void Diagnose(const QString& /*step*/) {}
    /// Once for each table and each packed file, such as "Copying table" and "QUESTS".
    virtual void Progress(const QString& /*operation*/, const QString& /*name*/) {}
    /// The closing message of an interactive transfer that succeeded.
    virtual void Inform(const QString& /*text*/) {}

    /// Takes its place when something was left out; also in a run without windows.
    virtual void Warn(const QString& /*text*/) {}
    /// A Yes/No question; true only for Yes.
    virtual bool Confirm(const QString& /*question*/) { return false; }
    /// For a box titled "Overwrite" with the three buttons. Closing it means No.
    virtual OverwriteAnswer AskOverwrite(const QString& /*question*/) { return OverwriteAnswer::No; }
    /// The last chance to stop an interactive import or migration: nothing has been written yet.
    virtual bool ConfirmImport(const ImportPreview& /*preview*/) { return false; }
    /// One line of text, for the import log of an office run. Empty for Cancel.
    virtual QString AskText(const QString& /*title*/, const QString& /*prompt*/) { return {}; }
};
