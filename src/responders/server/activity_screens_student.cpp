#include "responders/server/activity_screens.h"

// A student's device: what it shows at each stage of the game, and the question that it asks him to answer.

namespace {

using K = ResponderKey;

/// The game's mode while late students sign in mid-game: those on a team stay on it, the newcomer too once he has
/// joined one.
constexpr int kLateSignInMode = 3;

QString StudentName(const ServerActivity& activity, const QString& studentId) {
    for (const ServerActivity::Student& student : activity.Students) {
        if (student.StudentId == studentId)
            return student.Name;
    }
    return {};
}

}  // namespace

XmlElement ActivityScreens::StudentStageScreen(ServerResponder& r, const ServerActivity& activity) {
    using namespace ActivityDocument;
    const ActivityState state = link_.State();
    // Under the teacher's box, menu or statistics the class goes on answering the question that stands open beneath,
    // and the game keeps what it takes; where the game locks the answers there, the answer screen says so. With no
    // question open the device offers no key meanwhile.
    if (state == ActivityState::Modal || state == ActivityState::Statistics) {
        const bool open = !activity.Over && (stage_ == ActivityState::QuestionOpen ||
                                             (stage_ == ActivityState::QuestionAhead && activity.AnswersInvited));
        if (open)
            return StudentScreen(r, activity);
        r.ClearResponseMaps();
        if (state == ActivityState::Modal)
            return Message(u". . ."_qs);
    }
    if (activity.Over)
        return Message(u"The game is over. Thank you for taking part!"_qs);
    const QString name = StudentName(activity, r.StudentId);
    switch (state) {
        case ActivityState::RollCall:
            return Message(activity.SlotHoldsStudent && activity.SlotHoldsStudent(r.RemoteNumber)
                               ? u"You are now logged in!"_qs
                               : u"Press Enter to log in"_qs);
        case ActivityState::Prompt:
        case ActivityState::TokenChoice: {
            QString prompt = link_.PromptMessage();
            // Once he has joined a team he is told so, and how to change his mind where he may: a late sign-in keeps
            // everyone on the team he has joined, while a tug of war's sides may still be changed.
            if (const int team = activity.TeamOf ? activity.TeamOf(r.RemoteNumber) : 0;
                team > 0 && state == ActivityState::Prompt && choosing_ != Choosing::Other) {
                const qsizetype asked = prompt.lastIndexOf(u"\r\n"_qs);
                prompt = prompt.left(asked < 0 ? 0 : asked + 2);
                if (choosing_ == Choosing::TugSide)
                    prompt += u"You have joined the %1 team. To change sides, press %2 and then press Enter."_qs.arg(
                        team == 1 ? u"left"_qs : u"right"_qs, team == 1 ? u"2"_qs : u"1"_qs);
                else if (activity.GameMode == kLateSignInMode)
                    prompt +=
                        u"You have joined team %1. Please wait for your teacher to go on with the game."_qs.arg(team);
                else
                    prompt +=
                        u"You have joined team %1. To join another team, type its number and then press "
                        u"Enter."_qs.arg(team);
            }
            return Prompt(prompt.replace(u"[student]"_qs, name));
        }
        case ActivityState::Waiting:
            return Message(u"Welcome to the Quovlet, "_qs + name +
                           u"\r\nPlease wait for your teacher to instruct you to press Enter"_qs);
        case ActivityState::QuestionAhead:
            return activity.AnswersInvited ? StudentScreen(r, activity) : Prompt(u"Get Ready!"_qs);
        case ActivityState::QuestionEnded: return Prompt(u"Get Ready!"_qs);
        case ActivityState::QuestionOpen: return StudentScreen(r, activity);
        default: return Message(u"Get ready . . ."_qs);
    }
}

XmlElement ActivityScreens::StudentScreen(ServerResponder& r, const ServerActivity& activity) {
    using namespace ActivityDocument;
    if (studentControlled_ && activity.StudentQuestion) {
        if (auto question = activity.StudentQuestion(r.RemoteNumber)) {
            r.ClearResponseMaps();
            if (question->FreeResponse)
                r.AddResponseMap({}, K::Right);
            else
                r.AnswerChoices = static_cast<int>(question->ChoiceLabels.size());
            return QuestionScreen(*question);
        }
        // Nothing of the test is his to answer, as when he has no seat in it: no answer is asked of him.
        return Message(
            u"There is no question of this test for you to answer. If there should be, please tell your "
            u"teacher."_qs);
    }
    if (activity.AnswersLocked) {
        const QString locked = u"Your teacher has locked the answers for now. Please wait."_qs;
        r.ClearResponseMaps();
        r.AsksNoAnswer = locked;
        return Prompt(locked);
    }
    if (activity.OpenQuestionPrompt) {
        if (const auto prompt = activity.OpenQuestionPrompt(r.RemoteNumber)) {
            r.ClearResponseMaps();
            if (prompt->EnterOnEmpty)
                r.AddResponseMap({}, K::Enter);
            r.AnswerChoices = prompt->Choices;
            if (prompt->Choices == 0 && !prompt->EnterOnEmpty)
                r.AsksNoAnswer = prompt->Text;
            // A student asked for his answer sees the choices he may type, under what the game asks of him.
            if (prompt->Choices > 0 && activity.CurrentQuestion) {
                if (auto question = activity.CurrentQuestion();
                    question && !question->FreeResponse && !question->ChoiceLabels.isEmpty()) {
                    question->Prompt = prompt->Text;
                    return QuestionScreen(*question);
                }
            }
            return Prompt(prompt->Text);
        }
    }
    // A device logged in for a remote that holds no student of the game, as one whose seat the roll call freed, would
    // have each answer refused: it is told so, and asked for none.
    if (activity.SlotHoldsStudent && !activity.SlotHoldsStudent(r.RemoteNumber)) {
        const QString unseated =
            u"You have no seat in this game, so no answer of yours can count. If you should have one, please tell your "
            u"teacher."_qs;
        r.ClearResponseMaps();
        r.AsksNoAnswer = unseated;
        return Message(unseated);
    }
    const QString prompt =
        activity.HasAnswered && activity.HasAnswered(r.RemoteNumber)
            ? u"Answer submitted! To change your answer, type in your response and then press enter"_qs
            : u"Type in your response and then press enter"_qs;
    // The question's number and choices stand above the answer prompt, so that the student sees what he may type.
    if (activity.CurrentQuestion) {
        if (auto question = activity.CurrentQuestion();
            question && !question->FreeResponse && !question->ChoiceLabels.isEmpty()) {
            question->Prompt = prompt;
            r.AnswerChoices = static_cast<int>(question->ChoiceLabels.size());
            return QuestionScreen(*question);
        }
    }
    return Prompt(prompt);
}
