/*
 * Holds the rules for a question while it is being edited: how a draft is loaded, copied or put in
 * a group, what stops or warns before a save, and which type its answers suggest. A new picture
 * waits in the draft beside the stored picture number, so checks for pictures have to look at
 * both. The functions that judge a draft leave it unchanged and answer with a text, a flag or a
 * type; an empty text means there is nothing to say.
 */
#include "exams/question_draft.h"

#include <ranges>

#include "database/open_course.h"
#include "database/signed_on_user.h"
#include "platform/system/numbers.h"
#include "platform/system/text_encoding.h"
#include "questions/media/course_pictures.h"
#include "trees/classifications.h"

namespace {

QImage ImageOf(const std::optional<PendingPicture>& pending, PictureId id, const CoursePictures& stored) {
    // A waiting picture wins, because the stored number may still belong to the picture that it
    // replaces.
    if (pending)
        return pending->Image;
    return id.IsBlank() ? QImage() : stored.Load(id);
}

bool Reads(const QString& text, QStringView expected) {
    return QStringView(text).trimmed().compare(expected, Qt::CaseInsensitive) == 0;
}

// Slots after the first two are blank, so they wipe any further answers when this is assigned.
const std::array<QuestionAnswer, kMaxAnswers> kTrueFalseAnswers{{{u"True"_qs}, {u"False"_qs}}};

// An index out of range is simply no answer, which is what ends the counting loop in AnswerWarning
// when all slots are filled.
bool HasAnswer(const QuestionDraft& draft, int index) {
    return index >= 0 && index < kMaxAnswers &&
           (!draft.Content.Answers[index].IsBlank() || draft.NewAnswerPictures[index]);
}

}  // namespace

bool QuestionDraft::HasAnswerPictures() const {
    return Content.HasAnswerPictures() ||
           std::ranges::any_of(NewAnswerPictures, [](const auto& picture) { return picture.has_value(); });
}

QImage QuestionDraft::DescriptionImage(const CoursePictures& stored) const {
    return ImageOf(NewDescriptionPicture, Content.Description.Picture, stored);
}

QImage QuestionDraft::AnswerImage(int index, const CoursePictures& stored) const {
    // A negative index turns into a huge one, so at() throws for it just as for one that is too
    // high.
    const auto slot = static_cast<size_t>(index);
    return ImageOf(NewAnswerPictures.at(slot), Content.Answers.at(slot).Picture, stored);
}

// A waiting picture under a number that is already set would overwrite that number's file, which
// the original question still shows. With the number blank, DraftPictureWriter takes an unused
// one. Pictures without a replacement keep their number and are shared with the original.
void QuestionDraft::BecomeCopy() {
    Content.Id = {};
    if (NewDescriptionPicture)
        Content.Description.Picture = {};
    for (size_t index = 0; index < NewAnswerPictures.size(); ++index) {
        if (NewAnswerPictures[index])
            Content.Answers[index].Picture = {};
    }
}

void QuestionDraft::LeaveGroup() {
    Content.Group = {};
    GroupWith = {};
    // The rest of the group still shows the old picture, so a replacement needs a number of its
    // own.
    if (NewDescriptionPicture)
        Content.Description.Picture = {};
}

std::vector<StandardKey> QuestionDraft::ShownStandards() const {
    std::vector<StandardKey> shown = Standards;
    std::erase_if(shown, [](StandardKey key) { return key.Tree == kMasterTree; });
    return shown;
}

bool QuestionDraft::IsClassified() const {
    return std::ranges::any_of(Standards, [](StandardKey key) { return key.Tree != kMasterTree; });
}

void QuestionDraft::BecomeTrueFalse() {
    Content.Type = QuestionType::TrueFalse;
    Content.Answers = kTrueFalseAnswers;
    NewAnswerPictures = {};
    // Index 0 or 1 stays. An empty optional compares less than any number, so a question without a
    // correct answer is left alone.
    if (Content.CorrectIndex > 1)
        Content.CorrectIndex.reset();
}

void QuestionDraft::DropTextsOfPictureAnswers() {
    for (size_t index = 0; index < Content.Answers.size(); ++index) {
        QuestionAnswer& answer = Content.Answers[index];
        if (NewAnswerPictures[index] || !answer.Picture.IsBlank())
            answer.Text.clear();
    }
}

// Gives indexes from 0. A text of blanks only does not count as one.
std::vector<int> QuestionDraft::TextsUnderAnswerPictures() const {
    std::vector<int> answers;
    for (size_t index = 0; index < Content.Answers.size(); ++index) {
        const QuestionAnswer& answer = Content.Answers[index];
        if ((NewAnswerPictures[index] || !answer.Picture.IsBlank()) && !QStringView(answer.Text).trimmed().isEmpty())
            answers.push_back(static_cast<int>(index));
    }
    return answers;
}

std::optional<QuestionDraft> LoadDraft(const CourseDatabase& course, QuestionId id) {
    std::optional<Question> question = course.Bank().Find(id);
    if (!question)
        return std::nullopt;

    QuestionDraft draft{.Content = std::move(*question), .Standards = GetQuestionStandards(course, id)};
    // The master tree's rows stay although no teacher's window shows that tree: a save rewrites every classification
    // of the question, and would otherwise drop them.
    std::erase_if(draft.Standards, [](StandardKey key) { return key.Node == 0; });
    AnswerShuffling& shuffling = draft.Content.Shuffling;
    // Any other stored value is brought down to Prompt, so a draft holds one of three values.
    if (shuffling != AnswerShuffling::Allow && shuffling != AnswerShuffling::Never)
        shuffling = AnswerShuffling::Prompt;
    return draft;
}

QuestionDraft BlankDraft(const OpenCourse& course) {
    const int position = LeadingInteger(course.Settings().String(u"DefaultPicturePos"_qs, u"1"_qs));
    QuestionDraft draft;
    // The setting is free text, so it is checked before the cast. Outside the range the draft
    // keeps its default position.
    if (position >= 0 && position <= static_cast<int>(PicturePosition::Right))
        draft.Content.Description.Position = static_cast<PicturePosition>(position);
    return draft;
}

QuestionDraft GroupDraft(const Question& member) {
    // Naming the member as well as its group makes SharesDescription true even if the member has
    // no group yet.
    QuestionDraft draft{.GroupWith = member.Id};
    draft.Content.Group = member.Group;
    draft.Content.Description = member.Description;
    return draft;
}

bool MayChangeQuestion(const QuestionRow& question, const SignedOnUser& user) {
    return user.IsAdministrator || question.Author == user.Id;
}

bool AltersProtectedDescription(const QuestionDraft& draft, const CourseDatabase& course, const SignedOnUser& user) {
    std::vector<QuestionId> members = course.Bank().GroupMembers(draft.Content.Group);
    // The member that the draft is to be grouped with may not be in the group's list. Ids that the
    // bank does not know are skipped below.
    members.push_back(draft.GroupWith);
    return std::ranges::any_of(members, [&](QuestionId id) {
        const std::optional<Question> member = course.Bank().Find(id);
        // A waiting picture is tested separately, because it may keep the old number and then the
        // descriptions would compare equal.
        return member && !MayChangeQuestion(*member, user) &&
               (draft.NewDescriptionPicture || member->Description != draft.Content.Description);
    });
}

bool SharesDescription(const QuestionDraft& draft, const CourseDatabase& course) {
    // A draft that is the only member of its group shares its description with nobody.
    const auto isOther = [&](QuestionId id) { return id != draft.Content.Id; };
    return !draft.GroupWith.IsBlank() || std::ranges::any_of(course.Bank().GroupMembers(draft.Content.Group), isOther);
}

QString DraftProblem(const QuestionDraft& draft) {
    const Question& question = draft.Content;
    // Only the tag standing alone is refused; with other text around it the description passes.
    if (Reads(question.Description.Text, u"<1column>"))
        return u"You can not have a \"Force One Column\" tag by itself in a description."_qs;

    QString texts = question.Description.Text + question.Text;
    // All texts are joined so that one message can name the foreign characters of the whole
    // question.
    for (const QuestionAnswer& answer : question.Answers)
        texts += answer.Text;
    // Deleting every answer picture of a question whose answers were pictures leaves it so.
    const auto hasAnswer = [&](int index) { return HasAnswer(draft, index); };
    if (question.Type == QuestionType::MultipleChoice &&
        std::ranges::none_of(std::views::iota(0, kMaxAnswers), hasAnswer))
        return u"This multiple choice question has no answers. Please type its answers, or give them pictures, "
               "before you save it."_qs;
    if (const QString foreign = CharactersOutsideWindows1252(texts); !foreign.isEmpty()) {
        return u"These characters cannot be stored in a question: %1\n\n"
               "Please replace them. The Symbol button offers the signs that can be used."_qs.arg(foreign);
    }
    return {};
}

QString AnswerWarning(const QuestionDraft& draft) {
    int printed = 0;
    // Counts the answers before the first gap, since printing stops there.
    while (HasAnswer(draft, printed))
        ++printed;
    // With answers 1, 2 and 4 filled, `printed` is 2. The search starts at index 3, finds the
    // fourth answer and warns that answer 3 is empty.
    for (int index = printed + 1; index < kMaxAnswers; ++index) {
        if (HasAnswer(draft, index))
            return u"Answer %1 is empty, so the answers after it will not be printed."_qs.arg(printed + 1);
    }
    // The index counts from 0, so with two answers an index of 2 already points past them and is
    // reported as answer 3. No correct answer gives no warning, and neither does a question with
    // fewer than two answers.
    if (printed > 1 && draft.Content.CorrectIndex >= printed)
        return u"Answer %1 is marked as correct, but it is empty."_qs.arg(*draft.Content.CorrectIndex + 1);
    return {};
}

bool TrueFalseLosesAnswers(const QuestionDraft& draft) {
    const auto survives = [](const QuestionAnswer& own, const QuestionAnswer& forced) {
        // "true" and "FALSE" survive, "Yes" does not. The slots after the second are compared with
        // an empty text, so a third answer with words in it counts as lost.
        return own.IsBlank() || Reads(own.Text, forced.Text);
    };
    return draft.HasAnswerPictures() || !std::ranges::equal(draft.Content.Answers, kTrueFalseAnswers, survives);
}

bool NeedsProperties(const QuestionDraft& draft) {
    return !draft.IsClassified() || draft.Content.Type == QuestionType::NotClassified;
}

QuestionType GuessQuestionType(const Question& question) {
    // Wrapped in a draft without waiting pictures, so that both overloads follow the same rules.
    return GuessQuestionType(QuestionDraft{.Content = question});
}

QuestionType GuessQuestionType(const QuestionDraft& draft) {
    const Question& question = draft.Content;
    // A picture that waits for its number is an answer as much as a stored one.
    const auto count =
        std::ranges::count_if(std::views::iota(0, kMaxAnswers), [&](int index) { return HasAnswer(draft, index); });
    // A type that was chosen deliberately stays. Only the two types that may be mere defaults are
    // guessed anew.
    if (question.Type != QuestionType::NotClassified && question.Type != QuestionType::MultipleChoice)
        return question.Type;
    // True/false puts its own words in place of the answers, so it is proposed only where that loses nothing.
    if (count == 2 && !draft.HasAnswerPictures() && TypeFromAnswers(question) == QuestionType::TrueFalse)
        return QuestionType::TrueFalse;
    if (count >= 2)
        return QuestionType::MultipleChoice;
    // A single answer makes even a multiple choice question a short answer. With none the type
    // stays as it is.
    return count == 1 ? QuestionType::ShortAnswer : question.Type;
}

QuestionAttributes QuestionAttributes::FromStored(int taxonomy) {
    // The last digit becomes the first value and the leading digit the second: 32 gives 2 and 3,
    // while 5 gives 5 and 0. Negative numbers count as 0.
    const QString digits = QString::number(std::max(taxonomy, 0));
    return {{digits.back().digitValue(), digits.size() > 1 ? digits.front().digitValue() : 0}};
}
