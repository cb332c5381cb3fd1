#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "database/question.h"

class BankChanges;
class DatabaseFolder;
struct KnownPictureNumbers;

/// The questions of one course as whole values. A cheap handle, valid as long as the folder; it keeps no rows, so it
/// always shows what is on disk. What a new id must avoid it keeps between writes, shared by its copies, for as long as
/// no other writer changes the tables. Failures throw DatabaseError.
class QuestionBank {
public:
    /// With `changes`, every write is announced there.
    explicit QuestionBank(const DatabaseFolder& folder, BankChanges* changes = nullptr);

    /// A question without a type row gets the type that its answers suggest; one without a description row gets a blank
    /// description.
    std::optional<Question> Find(QuestionId id) const;
    bool Contains(QuestionId id) const;

    /// Throws when there is no such question.
    Question Get(QuestionId id) const;

    /// The stored type, without reading the question; nothing when it has no type row.
    std::optional<QuestionType> TypeOf(QuestionId id) const;
    /// Every question of the type, whether it needs a calculator or not.
    std::vector<QuestionId> IdsOfType(QuestionType type) const;

    /// Blank when there is no such question.
    DescriptionId GroupOf(QuestionId id) const;
    /// The questions that share the description, in stored order. None for the blank id.
    std::vector<QuestionId> GroupMembers(DescriptionId group) const;
    /// Whether another question shares this one's description.
    bool IsGrouped(QuestionId id) const;

    /// 5, or 4 in an older course.
    int AnswerCapacity() const;
    bool HasTaxonomy() const;

    /// Stores a new question and returns it with its ids. A blank Id takes a new one from the range, by default the
    /// course's, that neither a question nor a description has, nor a picture where another is free; any other must be
    /// free. A blank Group gives the
    /// question a description of its own. With the Group of an existing description the question joins it, and that
    /// description stays as it is.
    Question Add(Question question, std::optional<IdRange> range = {}) const;

    /// Overwrites the stored question of that Id, and the description of its whole group. A blank Group keeps the
    /// description that the question had to itself, under its number, or gives it a new one where it shared that with
    /// others. A description of its own that it leaves for another is deleted. Returns the question as stored.
    Question Update(Question question) const;

    /// The id that Add gives the next new question without pictures of its own, for the editors to show beforehand.
    /// Throws a DatabaseError when the range is full.
    QuestionId NextQuestionId(std::optional<IdRange> range = {}) const;

    /// Deletes the question with all that refers to it, its place in every exam included, and its description unless
    /// another question shares that.
    void Purge(QuestionId id) const;

    /// Gives a question that has no type row the one that its answers suggest.
    void EnsureTypeRow(QuestionId id) const;

    /// One above the highest picture in the range that an answer or description uses, and above every question's and
    /// description's own number in it, which pictures share; at least range.First + 1. It passes over the number that
    /// the next new question takes, so that the question whose pictures are numbered first keeps the number it was
    /// shown. A new question's or description's number, in turn, is none that a picture has.
    PictureId NextPictureId(IdRange range) const;

    /// For the tables that this class does not cover.
    const DatabaseFolder& Folder() const { return *folder_; }

private:
    void Announce(QuestionId id, int kind) const;
    /// None when the range is full.
    std::optional<int> NextFreeQuestionNumber(IdRange range) const;

    const DatabaseFolder* folder_;
    BankChanges* changes_;
    std::shared_ptr<KnownPictureNumbers> pictures_;
};
