#pragma once

#include <QHashFunctions>
#include <QString>

#include <compare>
#include <functional>

/// The number as the seven-digit, zero-padded text under which records are stored.
QString FormatRecordKey(int number);

/// The number at the start of a stored key; 0 for blank or non-numeric text.
int ParseRecordKey(QStringView text);

/// The key of one kind of record. The default value, 0, is the blank id: it names nothing and is stored as blanks.
template <class Kind>
class RecordId {
public:
    constexpr RecordId() = default;
    constexpr explicit RecordId(int number) : number_(number) {}
    static RecordId FromText(QStringView text) { return RecordId(ParseRecordKey(text)); }

    constexpr int Number() const { return number_; }
    constexpr bool IsBlank() const { return number_ == 0; }
    /// "0000123".
    QString Key() const { return FormatRecordKey(number_); }

    friend constexpr auto operator<=>(RecordId, RecordId) = default;
    friend size_t qHash(RecordId id, size_t seed = 0) { return qHash(id.number_, seed); }

private:
    int number_ = 0;
};

template <class Kind>
struct std::hash<RecordId<Kind>> {
    size_t operator()(RecordId<Kind> id) const noexcept { return std::hash<int>()(id.Number()); }
};

using QuestionId = RecordId<struct QuestionIdKind>;
using DescriptionId = RecordId<struct DescriptionIdKind>;
using PictureId = RecordId<struct PictureIdKind>;
using ReferenceTableId = RecordId<struct ReferenceTableIdKind>;
using ExamId = RecordId<struct ExamIdKind>;
using ExamQuestionId = RecordId<struct ExamQuestionIdKind>;
using ExileId = RecordId<struct ExileIdKind>;
using PrintSchemeId = RecordId<struct PrintSchemeIdKind>;
using UserId = RecordId<struct UserIdKind>;
using ClassId = RecordId<struct ClassIdKind>;
using StudentId = RecordId<struct StudentIdKind>;
using SessionId = RecordId<struct SessionIdKind>;
using SessionQuestionId = RecordId<struct SessionQuestionIdKind>;
using ActivityTemplateId = RecordId<struct ActivityTemplateIdKind>;
using MathTemplateId = RecordId<struct MathTemplateIdKind>;
using MathActivityId = RecordId<struct MathActivityIdKind>;

/// Owns the rows that belong to no teacher, such as the default print scheme.
inline constexpr UserId kSharedOwnerId{9999999};
inline constexpr PrintSchemeId kDefaultPrintSchemeId{1};

/// Whether the id is one of those set aside for the page breaks of an exam: 19000 and 19002 to 19100.
constexpr bool IsReservedInstructionId(QuestionId id) {
    return id.Number() >= 19000 && id.Number() <= 19100 && id.Number() != 19001;
}

/// One node of a classification or standards tree.
struct StandardKey {
    int Tree = 0;
    int Node = 0;

    /// The ten-character form: the tree right-aligned in 3 characters, the node in 7.
    QString Text() const;

    friend constexpr auto operator<=>(StandardKey, StandardKey) = default;
    friend size_t qHash(StandardKey key, size_t seed = 0) { return qHashMulti(seed, key.Tree, key.Node); }
};

/// The numbers, both ends included, from which new ids are taken.
struct IdRange {
    int First = 1;
    int Last = 18999;

    constexpr bool Contains(int number) const { return number >= First && number <= Last; }
    friend constexpr bool operator==(IdRange, IdRange) = default;
};

/// The most that seven digits hold.
inline constexpr int kHighestRecordId = 9999999;
inline constexpr IdRange kDefaultIdRange{1, 18999};
inline constexpr IdRange kUserIdRange{1, 999};
inline constexpr IdRange kClassIdRange{1, 99999};
/// Where teachers' own questions, descriptions and exams go, clear of the published bank.
inline constexpr IdRange kUserMadeIdRange{20000, 29999};
/// Where games keep the math problems that they make up in play, above the teachers' own questions.
inline constexpr IdRange kGeneratedIdRange{30001, 69999};
