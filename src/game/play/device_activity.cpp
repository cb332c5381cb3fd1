#include "game/play/device_activity.h"

#include <QUuid>
#include <QVariant>

#include <algorithm>

#include "common/debug_log.h"
#include "database/course_database.h"
#include "database/open_course.h"
#include "database/question.h"
#include "database/rows/classroom_rows.h"
#include "game/flow/game_workspace.h"
#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/model/game_state.h"
#include "game/play/student_answers.h"
#include "game/storage/question_answers.h"
#include "questions/markup/display_markup.h"
#include "responders/server/server_link.h"

namespace {

constexpr const char* kDeviceKeyProperty = "deviceKey";

ServerActivity::Kind KindOf(ActivityKind kind) {
    switch (kind) {
        case ActivityKind::TeamBoard:
        case ActivityKind::GradedBoard: return ServerActivity::Kind::Board;
        case ActivityKind::Poll: return ServerActivity::Kind::Poll;
        case ActivityKind::Timeline:
        case ActivityKind::QuickTest: return ServerActivity::Kind::Timeline;
        case ActivityKind::Race: return ServerActivity::Kind::Race;
        case ActivityKind::Tug: return ServerActivity::Kind::Tug;
    }
    return ServerActivity::Kind::Board;
}

bool IsFreeResponse(const CourseDatabase& course, const PlayQuestion& question) {
    const std::optional<Question> found = course.Bank().Find(question.Id);
    return found && found->IsFreeResponse();
}

/// The question that a student of a test at his own pace is on, and its place; null when he is on none.
std::pair<const PlayQuestion*, int> OwnQuestion(const Game& game, int remote) {
    const Sequence* sequence = game.State().AsSequence();
    const auto* play = std::get_if<TimelinePlay>(&game.State().Play);
    if (!sequence || !play || remote < 1 || remote > kResponderCount ||
        game.State().Slots[static_cast<size_t>(remote - 1)].Student.IsBlank())
        return {nullptr, 0};
    int version = game.State().Slots[static_cast<size_t>(remote - 1)].Version;
    // A version the activity lacks is played as the first, as the test itself does.
    if (version < 1 || version > int(sequence->Versions.size()) ||
        sequence->Versions[static_cast<size_t>(version - 1)].Entries.empty())
        version = 1;
    const std::vector<PlayQuestion>& entries = sequence->Versions[static_cast<size_t>(version - 1)].Entries;
    const int position = play->Students[static_cast<size_t>(remote - 1)].Position;
    if (position < 1 || position > int(entries.size()))
        return {nullptr, 0};
    return {&entries[static_cast<size_t>(position - 1)], position};
}

}  // namespace

QString DeviceGameKey(Game& game) {
    QVariant key = game.property(kDeviceKeyProperty);
    if (!key.isValid()) {
        key = QUuid::createUuid().toString();
        game.setProperty(kDeviceKeyProperty, key);
    }
    return key.toString();
}

ServerActivity DeviceActivity(const CourseDatabase& course, const Game& game) {
    const GameState& state = game.State();
    ServerActivity activity{.Activity = KindOf(game.Kind()),
                            .SessionId = state.Session.Id.IsBlank() ? QString() : state.Session.Id.Key(),
                            .ClassId = state.Options.PlayingClass().Number()};
    // Every student of the class may log in, by the ID number of his row, onto the remote number the row gives him;
    // the roll call then finds him at that number.
    if (activity.ClassId != 0) {
        for (const StudentRow& row : course.TableOf<StudentRow>().Rows(StudentRow::ByClass, ClassId(activity.ClassId)))
            activity.Students.push_back({.StudentId = row.Id.Key(),
                                         .IdNumber = row.StudentNumber.trimmed(),
                                         .RemoteNumber = row.Responder,
                                         .Name = row.FirstName.trimmed() + u' ' + row.LastName.trimmed()});
    }
    if (const Sequence* sequence = state.AsSequence(); sequence && !sequence->Versions.empty())
        activity.QuestionCount = static_cast<int>(sequence->Versions.front().Entries.size());
    else
        activity.QuestionCount = static_cast<int>(state.AllQuestions().size());
    if (const PlayQuestion* current = game.Current(); current && !current->IsBlank()) {
        activity.FreeResponse = IsFreeResponse(course, *current);
        activity.FreeResponseShown = activity.FreeResponse;
        activity.QuestionStatus = current->Status;
        // Every choice on show, though none judged yet: the teacher's next advance lets the class answer, as his
        // device's menu must say.
        if (current->Status == PanelStatus::QuestionAlone() && !activity.FreeResponse && current->AnswersShown > 0 &&
            current->AnswersShown >= DeviceQuestion(course, game, *current, 0).ChoiceLabels.size())
            activity.QuestionStatus = PanelStatus::AllAnswers();
    }
    if (const Board* board = state.AsBoard())
        activity.Categories = std::max(board->CategoryCount(), 1);
    activity.GameMode = static_cast<int>(state.Options.Mode());
    // A game that has come to its end is being recorded: every device says it is over.
    activity.Over = state.Options.Mode() == GameMode::Recording;
    activity.TeamOf = [&game](int remote) { return game.State().TeamOfKeypad(remote); };
    activity.SlotHoldsStudent = [&game](int remote) {
        return remote >= 1 && remote <= kResponderCount &&
               !game.State().Slots[static_cast<size_t>(remote - 1)].Student.IsBlank();
    };
    if (activity.Activity == ServerActivity::Kind::Timeline) {
        // Each student works through the test on his own device, which shows the question he is on.
        activity.StudentControlled = true;
        activity.HasAnswered = [&game](int remote) {
            const PlayQuestion* own = OwnQuestion(game, remote).first;
            return own && own->ResponseOf(remote).Answer >= 1;
        };
        activity.StudentQuestion = [&course, &game](int remote) -> std::optional<ActivityDocument::Question> {
            const auto [own, position] = OwnQuestion(game, remote);
            if (!own)
                return std::nullopt;
            return DeviceQuestion(course, game, *own, position);
        };
        return activity;
    }
    activity.HasAnswered = [&game](int remote) {
        const PlayQuestion* current = game.Current();
        return current && current->ResponseOf(remote).Answer >= 1;
    };
    activity.CurrentQuestion = [&course, &game,
                                total = activity.QuestionCount]() -> std::optional<ActivityDocument::Question> {
        const PlayQuestion* current = game.Current();
        if (!current || current->IsBlank())
            return std::nullopt;
        const Sequence* sequence = game.State().AsSequence();
        ActivityDocument::Question question = DeviceQuestion(course, game, *current, sequence ? sequence->Current : 0);
        question.Total = total;
        return question;
    };
    return activity;
}

ActivityDocument::Question DeviceQuestion(const CourseDatabase& course, const Game& game, const PlayQuestion& shown,
                                          int number) {
    ActivityDocument::Question screen{.QuestionId = shown.Id.Key(), .Number = number};
    const GameState& state = game.State();
    if (const Sequence* sequence = state.AsSequence(); sequence && !sequence->Versions.empty())
        screen.Total = static_cast<int>(sequence->Versions.front().Entries.size());
    const std::optional<Question> question = course.Bank().Find(shown.Id);
    screen.FreeResponse = question && question->IsFreeResponse();
    // A question of one answer is judged by the games the class plays together as a choice of one, which they take
    // alone: the device offers that choice. A test at the student's own pace moves on from it by Enter.
    const bool studentPaced = game.Kind() == ActivityKind::Timeline || game.Kind() == ActivityKind::QuickTest;
    if (question && screen.FreeResponse && !studentPaced && question->AnswerCount() == 1)
        screen.FreeResponse = false;
    if (!question || screen.FreeResponse)
        return screen;
    const int choices = ShownAnswerCount(course.Bank(), shown, state.Options.MaxAnswerChoices());
    const DisplayLabelStyle style = state.Options.AnswerLabels();
    for (int answer = 1; answer <= choices; ++answer)
        screen.ChoiceLabels << AnswerLabel(answer, style);
    return screen;
}

std::function<ServerActivity()> FollowWorkspaceOnDevices(
    GameWorkspace& workspace, std::function<void(ServerActivity&, const CourseDatabase&, const Game&)> adjust) {
    return [&workspace, adjust = std::move(adjust)] {
        const Game* game = workspace.CurrentGame.get();
        const OpenCourse* course = workspace.Course();
        if (!game || !course)
            return ServerActivity{};
        ServerActivity activity = DeviceActivity(*course, *game);
        if (adjust)
            adjust(activity, *course, *game);
        return activity;
    };
}

std::function<std::optional<ServerActivity::StudentPrompt>(int remote)> NoChoicesToAnswer(
    std::function<std::optional<int>()> answerCount) {
    return [answerCount = std::move(answerCount)](int) -> std::optional<ServerActivity::StudentPrompt> {
        if (answerCount().value_or(1) > 0)
            return std::nullopt;
        return ServerActivity::StudentPrompt{.Text = NoAnswersToChooseFrom()};
    };
}

bool SeatLoggedInStudent(Game& game, const CourseDatabase& course, int remote) {
    const GameState& state = game.State();
    // A game that has ended and is being recorded takes nobody new.
    if (state.Options.Mode() == GameMode::Recording || remote < 1 || remote > kResponderCount ||
        !state.Slots[static_cast<size_t>(remote - 1)].Student.IsBlank())
        return false;
    const ClassId classId = state.Options.PlayingClass();
    if (classId.Number() == 0)
        return false;
    std::optional<StudentId> found;
    for (const StudentRow& row : course.TableOf<StudentRow>().Rows(StudentRow::ByClass, ClassId(classId)))
        if (row.Responder == remote)
            found = row.Id;
    if (!found)
        return false;
    GameEdit edit = game.Edit(GamePart::All);
    // The questions closed before he came did not ask him, and go on counting those they asked; one who left the keypad
    // before him keeps his answers. One coming back to the keypad he was signed out from takes up the version he left,
    // and with it his answers; anyone else starts on the first.
    const ResponderSlot& left = edit->Slots[static_cast<size_t>(remote - 1)];
    const int version = left.SignedOut == *found ? std::max(1, left.SignedOutVersion) : 1;
    SeatAtKeypad(*edit, remote, *found, version);
    ResponderSlot& slot = edit->Slots[static_cast<size_t>(remote - 1)];
    slot.Version = version;
    slot.LastQuestion = 0;
    if (auto* test = std::get_if<TimelinePlay>(&edit->Play)) {
        int& position = test->Students[static_cast<size_t>(remote - 1)].Position;
        position = std::max(position, 1);
    }
    WriteDebugLog(u"Remote %1 seated as it logged in on a device"_qs.arg(remote));
    return true;
}

void TellDevices(ActivityScreens& devices, ServerStep step) {
    switch (step) {
        case ServerStep::NewQuestion: return devices.OnNewQuestion();
        case ServerStep::BeginQuestion: return devices.OnBeginQuestion();
        case ServerStep::EndQuestion: return devices.OnEndQuestion();
        case ServerStep::QuestionWall: return devices.OnQuestionWall();
        case ServerStep::SelectImpromptuAnswer: return devices.OnSelectImpromptuAnswer();
        case ServerStep::ScoreAdjust: return devices.OnScoreAdjust();
    }
}

NextScreen LettingGoOfServer(ServerLink& link, NextScreen next) {
    return [&link, next = std::move(next)](Screen screen) {
        // Once the screen has gone, as to a late sign-in, no question of it stands open beneath the boxes that follow.
        if (auto* devices = dynamic_cast<ActivityScreens*>(link.Screens()))
            devices->OnGameLeft();
        if (screen != Screen::SetUp && link.Active())
            link.Uninitialize();
        if (next)
            next(screen);
    };
}
