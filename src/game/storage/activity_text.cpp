/*
 * Writes a game as tagged text and reads such text back into a game. Each section has a writer and
 * a reader that must agree on tags and on order, since many lists are matched by place alone. The
 * responders' lists hold one number for each question of AllQuestions, so the board or the
 * versions have to be read before the slots. The readers share one TextReader, which keeps the
 * first misfit while reading goes on; the finished game is given out only when none was noted and
 * its positions exist.
 */
#include "game/storage/activity_text.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/tag_xml.h"
#include "game/storage/tag_tree.h"
#include "platform/system/numbers.h"
#include "questions/generated/generated_questions.h"

namespace {

// Written at the head of each file. The readers below tell older files by the elements they lack,
// not by this number.
constexpr int kFormat = 1;

/// The file's numbers for how far a question was shown: 0 the question alone, 1 its answers, 2 the correct one marked
/// as well, 100 + n only its first n answers. A number below 0 reads as 0, and any other as 1.
constexpr int kStoredFirstAnswers = 100;

// A count of first answers is looked at before the other states, because 1 or 2 would lose it: the
// first three answers are stored as 103.
int StoredStatus(PanelStatus status) {
    if (status.FirstShown() > 0)
        return kStoredFirstAnswers + status.FirstShown();
    return status.MarksCorrect() ? 2 : status.ShowsAnswers() ? 1 : 0;
}

// The reverse of StoredStatus: 103 gives the first three answers. 100 itself carries no count and
// so reads as all answers, as does a count above kMostAnswers.
PanelStatus StatusFromStored(int stored) {
    if (stored <= 0)
        return PanelStatus::QuestionAlone();
    if (stored > kStoredFirstAnswers && stored <= kStoredFirstAnswers + PanelStatus::kMostAnswers)
        return PanelStatus::FirstAnswers(stored - kStoredFirstAnswers);
    return stored == 2 ? PanelStatus::CorrectMarked() : PanelStatus::AllAnswers();
}

// An empty list becomes an empty text, which TextReader::List turns back into an empty list.
QString JoinNumbers(const std::vector<int>& numbers) {
    QStringList parts;
    parts.reserve(qsizetype(numbers.size()));
    for (int number : numbers)
        parts << QString::number(number);
    return parts.join(u',');
}

// Used by writer and reader alike, so both find an option under the same tag: number 7 is opt_07.
// Renumbering an option would make older files set another one.
QString OptionTag(Opt option) {
    return u"opt_"_qs + ZeroPadded(OptionNumber(option), 2);
}

// Seventeen significant digits are enough for a double to come back exactly as it was.
QString NumberText(double value) {
    return QString::number(value, 'g', 17);
}

// Writing

void WriteQuestion(TagWriter& out, const PlayQuestion& question) {
    // The answers given to a question are not written here. WriteSlots keeps them by keypad, and
    // WriteImpromptu beside the question on show.
    out.Element(u"question_id"_qs, question.Id.Key());
    out.Element(u"course"_qs, question.Course);
    out.Element(u"answer_order"_qs, EscapeTagText(question.AnswerOrder));
    out.Element(u"question_order"_qs, question.QuestionOrder);
    out.Element(u"display_status"_qs, StoredStatus(question.Status));
    out.Element(u"answers_shown"_qs, question.AnswersShown);
    out.Element(u"type_in"_qs, question.TypeIn);
    out.Element(u"asked"_qs, question.Asked);
    // Written only for a question that keeps whom it asked, so that every other question keeps the form it always had.
    if (!question.AskedStudents.empty()) {
        QStringList students;
        for (const AskedStudent& asked : question.AskedStudents)
            students << asked.Student.Key();
        // The two lists run side by side, the first student belonging to the first keypad.
        // ReadQuestion pairs them by place and notes lists of unequal length.
        out.Element(u"keypads_asked"_qs, JoinNumbers(question.KeypadsAsked()));
        out.Element(u"students_asked"_qs, students.join(u','));
    }
    // Likewise only for a test's place that keeps the answers of students who left their keypads.
    if (!question.LeftAnswers.empty()) {
        // Four lists of the same length are built in one pass, so that place n in each of them
        // speaks of the same left answer.
        QStringList students;
        std::vector<int> keypads, answers, times;
        for (const LeftAnswer& left : question.LeftAnswers) {
            students << left.Student.Key();
            keypads.push_back(left.Keypad);
            answers.push_back(left.Given.Answer);
            times.push_back(left.Given.Time);
        }
        out.Element(u"left_students"_qs, students.join(u','));
        out.Element(u"left_keypads"_qs, JoinNumbers(keypads));
        out.Element(u"left_answers"_qs, JoinNumbers(answers));
        out.Element(u"left_times"_qs, JoinNumbers(times));
    }
    // Always three numbers in this order, as ReadQuestion takes the times only from a list of
    // exactly three.
    out.Element(u"reading_times"_qs,
                JoinNumbers({question.Times.Question, question.Times.Answers, question.Times.Answer}));
}

void WriteOptions(TagWriter& out, const GameOptions& options) {
    out.Open(u"options"_qs);
    for (const Opt n : GameOptions::All())
        out.Element(OptionTag(n), EscapeTagText(options.Get(n).Stored()));
    out.Close(u"options"_qs);
}

// A team's number is its place in the list counted from 1, and ReadTeams finds the team again by
// it.
void WriteTeams(TagWriter& out, const std::vector<Team>& teams) {
    out.Open(u"teams"_qs);
    for (size_t i = 0; i < teams.size(); ++i) {
        const Team& team = teams[i];
        out.Open(u"team"_qs);
        out.Element(u"number"_qs, int(i) + 1);
        out.Element(u"score"_qs, team.Score);
        out.Element(u"token"_qs, team.Token);
        out.Element(u"buzzer"_qs, team.BuzzerKey);
        out.Element(u"keypads"_qs, JoinNumbers(team.Keypads));
        out.Close(u"team"_qs);
    }
    out.Close(u"teams"_qs);
}

// Takes the play state too, because a team board keeps its buzzing there; WritePlay has no branch
// for it.
void WriteBoard(TagWriter& out, const Board& board, const PlayState& play) {
    out.Open(u"board"_qs);
    out.Element(u"column"_qs, board.Column);
    out.Element(u"row"_qs, board.Row);
    out.Element(u"stage"_qs, board.Stage);
    out.Element(u"turn"_qs, board.Turn);
    out.Element(u"ended"_qs, board.Ended);
    // Written only where it holds, so that every other board's file reads as it did.
    if (board.OpenUntimed)
        out.Element(u"untimed"_qs, true);
    if (board.ClockLeft > 0)
        out.Element(u"time_left"_qs, board.ClockLeft);
    if (board.LeftForSignIn)
        out.Element(u"signing_in"_qs, true);
    if (const auto* teamPlay = std::get_if<TeamBoardPlay>(&play)) {
        // The locks are flags but travel as numbers: true, false, true becomes 1,0,1, and on
        // reading any number other than 0 is a lock.
        std::vector<int> locks(teamPlay->EarlyBuzzLocks.begin(), teamPlay->EarlyBuzzLocks.end());
        out.Element(u"locks"_qs, JoinNumbers(locks));
        out.Element(u"buzzed"_qs, teamPlay->BuzzedKeypad);
        if (teamPlay->ChosenAnswer != 0)
            out.Element(u"chosen"_qs, teamPlay->ChosenAnswer);
    }
    for (const Category& column : board.Columns) {
        out.Open(u"category"_qs);
        out.Element(u"title"_qs, EscapeTagText(column.Title));
        out.Element(u"tree_id"_qs, column.Topic.Tree);
        out.Element(u"node_id"_qs, FormatRecordKey(column.Topic.Node));
        // Blank slots are written too. ReadBoard matches categories and slots by their order, so
        // one left out would move all that follow it up a place.
        for (const BoardSlot& slot : column.Slots) {
            out.Open(u"slot"_qs);
            WriteQuestion(out, slot.Question);
            out.Element(u"slot_status"_qs, slot.Status);
            out.Element(u"bonus"_qs, slot.Bonus);
            out.Element(u"team_results"_qs, JoinNumbers(slot.TeamResults));
            out.Close(u"slot"_qs);
        }
        out.Close(u"category"_qs);
    }
    out.Close(u"board"_qs);
}

// Versions and entries carry no numbers; their order in the file is their order in the game.
void WriteSequence(TagWriter& out, const Sequence& sequence) {
    out.Open(u"versions"_qs);
    out.Element(u"current"_qs, sequence.Current);
    for (const QuestionGroup& version : sequence.Versions) {
        out.Open(u"version"_qs);
        for (const PlayQuestion& question : version.Entries) {
            out.Open(u"entry"_qs);
            WriteQuestion(out, question);
            out.Close(u"entry"_qs);
        }
        out.Close(u"version"_qs);
    }
    out.Close(u"versions"_qs);
}

// Turns the answers round: the game keeps them by question, the file by keypad. With three
// questions, a keypad's responses 2,0,1 mean answer 2 to the first, none to the second and 1 to
// the third.
void WriteSlots(TagWriter& out, const GameState& game) {
    const std::vector<const PlayQuestion*> questions = game.AllQuestions();
    out.Open(u"slots"_qs);
    for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
        const ResponderSlot& slot = game.Slots[keypad - 1];
        std::vector<int> answers, times;
        bool answered = false;
        for (const PlayQuestion* question : questions) {
            const Response response = question->ResponseOf(keypad);
            answers.push_back(response.Answer);
            times.push_back(response.Time);
            // A time without an answer counts as well, so that it is not lost.
            answered = answered || response.Answer != 0 || response.Time != 0;
        }
        // A keypad that has neither a changed slot nor an answer is left out; a new game already
        // has it in that state.
        if (slot == ResponderSlot{} && !answered)
            continue;
        out.Open(u"responder"_qs);
        out.Element(u"number"_qs, keypad);
        out.Element(u"student_id"_qs, slot.Student.Key());
        if (!slot.SignedOut.IsBlank()) {
            out.Element(u"signed_out"_qs, slot.SignedOut.Key());
            out.Element(u"signed_out_team"_qs, slot.SignedOutTeam);
            out.Element(u"signed_out_version"_qs, slot.SignedOutVersion);
        }
        out.Element(u"version"_qs, slot.Version);
        out.Element(u"last_question"_qs, slot.LastQuestion);
        // Both lists depend on the same flag and are therefore either full or empty together.
        // ReadSlots takes two empty lists as a keypad without answers, but refuses one empty list
        // beside a full one.
        out.Element(u"responses"_qs, answered ? JoinNumbers(answers) : QString());
        out.Element(u"times"_qs, answered ? JoinNumbers(times) : QString());
        out.Close(u"responder"_qs);
    }
    out.Close(u"slots"_qs);
}

/// The teacher's own questions, written only while they are on, so that every other game's file reads as it did. The
/// question on show carries its answers itself: the responders' lists run over the activity's own questions alone.
void WriteImpromptu(TagWriter& out, const ImpromptuState& held) {
    if (held.Mode == 0)
        return;
    out.Open(u"impromptu"_qs);
    out.Element(u"mode"_qs, held.Mode);
    out.Element(u"return_index"_qs, held.ReturnIndex);
    out.Element(u"included_at"_qs, held.IncludedAt);
    out.Element(u"taken"_qs, held.Taken);
    out.Element(u"generated"_qs, held.Generated);
    out.Element(u"readied"_qs, held.Readied);
    out.Element(u"finished"_qs, held.Finished);
    out.Element(u"unkept"_qs, held.Unkept);
    out.Element(u"awaits_answer"_qs, held.AwaitsCorrectAnswer);
    out.Element(u"include_always"_qs, held.IncludeAlways);
    if (held.Current) {
        out.Open(u"shown"_qs);
        WriteQuestion(out, *held.Current);
        std::vector<int> answers, times;
        // Unlike the responders' lists these run over the keypads, the first number being that of
        // keypad 1.
        for (const Response& response : held.Current->Responses) {
            answers.push_back(response.Answer);
            times.push_back(response.Time);
        }
        out.Element(u"responses"_qs, JoinNumbers(answers));
        out.Element(u"times"_qs, JoinNumbers(times));
        out.Close(u"shown"_qs);
    }
    // An empty element stands for a place without a question, so that the places after it keep
    // their numbers. ReadImpromptu knows it by the missing question_id.
    for (const std::optional<PlayQuestion>& collected : held.Collected) {
        out.Open(u"collected"_qs);
        if (collected)
            WriteQuestion(out, *collected);
        out.Close(u"collected"_qs);
    }
    out.Close(u"impromptu"_qs);
}

// Writes the part of the state that belongs to the kind of game. A poll whose own number is 0
// fails the first test, matches no other branch and so writes nothing.
void WritePlay(TagWriter& out, const PlayState& play) {
    if (const auto* poll = std::get_if<PollPlay>(&play); poll && poll->OwnNumber != 0) {
        out.Open(u"poll"_qs);
        out.Element(u"own_number"_qs, poll->OwnNumber);
        out.Close(u"poll"_qs);
    } else if (const auto* race = std::get_if<RacePlay>(&play)) {
        out.Open(u"race"_qs);
        // Each list of ranks gets an element of its own, and their order in the file is kept on
        // reading.
        for (const std::vector<int>& ranks : race->Ranks)
            out.Element(u"ranks"_qs, JoinNumbers(ranks));
        // A list that is empty or holds nothing but zeros is left out.
        if (std::ranges::any_of(race->Spared, [](int questions) { return questions > 0; }))
            out.Element(u"spared"_qs, JoinNumbers(race->Spared));
        out.Close(u"race"_qs);
    } else if (const auto* tug = std::get_if<TugPlay>(&play)) {
        out.Open(u"tug"_qs);
        out.Element(u"rope_middle"_qs, NumberText(tug->RopeMiddle));
        out.Element(u"left_players"_qs, tug->LeftPlayers);
        out.Element(u"right_players"_qs, tug->RightPlayers);
        out.Element(u"pulled"_qs, tug->Pulled);
        out.Element(u"closed"_qs, tug->Closed);
        out.Element(u"asked"_qs, tug->Asked);
        if (!tug->ImpromptuPlaces.empty())
            out.Element(u"impromptu_places"_qs, JoinNumbers(tug->ImpromptuPlaces));
        if (tug->Over)
            out.Element(u"over"_qs, true);
        out.Close(u"tug"_qs);
    } else if (const auto* timeline = std::get_if<TimelinePlay>(&play)) {
        out.Open(u"timeline"_qs);
        for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
            const TimelinePlay::Student& student = timeline->Students[keypad - 1];
            // Students still in their starting state are left out, so each one written has to name
            // its keypad.
            if (student == TimelinePlay::Student{})
                continue;
            out.Open(u"student"_qs);
            out.Element(u"number"_qs, keypad);
            out.Element(u"position"_qs, student.Position);
            out.Element(u"flags"_qs, JoinNumbers(std::vector<int>(student.Flags.begin(), student.Flags.end())));
            out.Close(u"student"_qs);
        }
        out.Close(u"timeline"_qs);
    }
}

// Reading

/// Reads the numbers of a text and notes the first that no game could hold: a number beyond the range of the
/// game's counts, a team beyond the kind's, a keypad that is none. A text that names one is refused, as a file damaged
/// or made to harm, rather than read with the number cut down to size.
class TextReader {
public:
    // Empty as long as nothing was noted, which is how ReadActivityText tells that the text may be
    // used.
    [[nodiscard]] const QString& Misfit() const { return misfit_; }
    // Keeps the first note only, since later ones may merely follow from the same damage. Noting
    // does not stop the reading; a caller that cannot go on has to leave by itself.
    void Note(QString misfit) {
        if (misfit_.isEmpty())
            misfit_ = std::move(misfit);
    }

    /// The child's number; `fallback` when it is missing or empty.
    int Integer(const TagNode& node, QStringView tag, int fallback = 0) {
        // A blank element counts as missing, so the fallback has to be a value that is right for
        // files without it, such as version 1 for a keypad.
        const TagNode* child = node.Child(tag);
        return child && !child->Text.trimmed().isEmpty() ? Checked(child->Text, tag, fallback) : fallback;
    }
    std::vector<int> Integers(const TagNode& node, QStringView tag) { return List(node.Value(tag), tag); }
    // Gives one number for each place whatever it holds: 3,x,5 is noted and read as 3,0,5, so the
    // 5 stays third.
    std::vector<int> List(const QString& text, QStringView tag) {
        std::vector<int> numbers;
        // Splitting an empty text would give one empty place, and a list rightly written as empty
        // would be noted as damage.
        if (text.trimmed().isEmpty())
            return numbers;
        for (QStringView part : QStringView(text).split(u',')) {
            // A list is only ever written as plain numbers: anything else in it is damage, which must not shorten or
            // shift what follows. So is an empty place, which would otherwise read as a 0 that nobody gave.
            if (part.trimmed().isEmpty()) {
                Note(u"Its %1 hold an empty place in \"%2\"."_qs.arg(tag, text.trimmed().left(24)));
                numbers.push_back(0);
                continue;
            }
            if (!IsWholeNumber(part)) {
                Note(u"Its %1 hold \"%2\", which is no number."_qs.arg(tag, part.trimmed().left(24)));
                numbers.push_back(0);
                continue;
            }
            numbers.push_back(Checked(part, tag, 0));
        }
        return numbers;
    }
    /// A keypad's number, from 1.
    bool IsKeypad(int keypad, const QString& owner) {
        // Callers use the number less one as an index, or keep it for later, so they must stop
        // when this is false.
        if (keypad >= 1 && keypad <= kResponderCount)
            return true;
        Note(u"%1 keypad %2, but keypads run from 1 to %3."_qs.arg(owner).arg(keypad).arg(kResponderCount));
        return false;
    }

    // Allows one minus sign and the digits 0 to 9, with blanks around them. A minus alone, +3 and
    // 2.5 are no whole numbers.
    static bool IsWholeNumber(QStringView text) {
        text = text.trimmed();
        if (text.startsWith(u'-'))
            text = text.mid(1);
        return !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c >= u'0' && c <= u'9'; });
    }

private:
    // Compares as a double first, because a number too large for an int can still be held there
    // and noticed: 99999999999 is noted and the fallback returned. The limit is the same on both
    // sides of zero, so -2147483648 is refused while -2147483647 passes.
    int Checked(QStringView text, QStringView tag, int fallback) {
        const double value = LeadingNumber(text);
        if (std::abs(value) <= double(std::numeric_limits<int>::max()))
            return LeadingInteger(text);
        Note(u"Its %1 of %2 is larger than any that a game keeps."_qs.arg(tag, text.trimmed().left(24)));
        return fallback;
    }

    QString misfit_;
};

// Reads the elements WriteQuestion writes and notes what does not fit. The question is returned
// even after a note, as the whole text is refused at the end.
PlayQuestion ReadQuestion(const TagNode& node, TextReader& in) {
    PlayQuestion question;
    const QString id = node.Value(u"question_id").trimmed();
    // Read as a key, a sign or a stray character would make the question another one, or none.
    if (!id.isEmpty() && !std::ranges::all_of(id, [](QChar c) { return c >= u'0' && c <= u'9'; }))
        in.Note(u"It names question \"%1\", which is no question number."_qs.arg(id.left(24)));
    question.Id = QuestionId::FromText(id);
    // Known by its number alone, since no element says it. Misfit lets such a question pass its
    // check of the largest number.
    question.NotKept = question.Id == kImpromptuQuestionId;
    question.Course = in.Integer(node, u"course");
    question.AnswerOrder = node.Value(u"answer_order").trimmed();
    question.QuestionOrder = in.Integer(node, u"question_order");
    question.Status = StatusFromStored(in.Integer(node, u"display_status"));
    question.AnswersShown = in.Integer(node, u"answers_shown");
    question.TypeIn = node.Flag(u"type_in");
    question.Asked = node.Flag(u"asked");
    const std::vector<int> keypads = in.Integers(node, u"keypads_asked");
    // Older files name the keypads alone; a list of students that does not match them is damage.
    const std::vector<int> students = in.Integers(node, u"students_asked");
    // Keypads without any students are allowed and give blank students below.
    if (!students.empty() && students.size() != keypads.size())
        in.Note(u"Question %1 names %2 students for the %3 keypads it asked."_qs.arg(id.left(24))
                    .arg(students.size())
                    .arg(keypads.size()));
    // Stops at the first number that is no keypad, so that a damaged list cannot fill the note or
    // the question with more of them.
    for (size_t n = 0; n < keypads.size(); ++n) {
        if (!in.IsKeypad(keypads[n], u"Question %1 was asked of"_qs.arg(id.left(24))))
            break;
        question.AskedStudents.push_back(
            {keypads[n], students.size() == keypads.size() ? StudentId(students[n]) : StudentId()});
    }
    const std::vector<int> leftStudents = in.Integers(node, u"left_students");
    const std::vector<int> leftKeypads = in.Integers(node, u"left_keypads");
    const std::vector<int> leftAnswers = in.Integers(node, u"left_answers");
    const std::vector<int> leftTimes = in.Integers(node, u"left_times");
    if (leftKeypads.size() != leftStudents.size() || leftAnswers.size() != leftStudents.size() ||
        leftTimes.size() != leftStudents.size())
        in.Note(u"Question %1 keeps %2 students' answers left on %3 keypads, with %4 answers and %5 times."_qs
                    .arg(id.left(24))
                    .arg(leftStudents.size())
                    .arg(leftKeypads.size())
                    .arg(leftAnswers.size())
                    .arg(leftTimes.size()));
    // Runs to the end of the shortest list, because unequal lengths were only noted above and
    // reading past an end must not happen.
    for (size_t n = 0;
         n < leftStudents.size() && n < leftKeypads.size() && n < leftAnswers.size() && n < leftTimes.size(); ++n) {
        if (!in.IsKeypad(leftKeypads[n], u"Question %1 keeps an answer left on"_qs.arg(id.left(24))))
            break;
        question.LeftAnswers.push_back({StudentId(leftStudents[n]), leftKeypads[n], {leftAnswers[n], leftTimes[n]}});
    }
    const std::vector<int> times = in.Integers(node, u"reading_times");
    // Any other count leaves the times a new question has, and is not noted.
    if (times.size() == 3)
        question.Times = {times[0], times[1], times[2]};
    return question;
}

// Options found in neither form keep the value the new game gave them, as do all of them when the
// section is missing.
void ReadOptions(const TagNode* node, GameOptions& options) {
    if (!node)
        return;
    for (const Opt n : GameOptions::All()) {
        // The numbered tag comes first, and the older name is looked up only where it is missing,
        // so a file with both follows the number.
        if (const TagNode* value = node->Child(OptionTag(n))) {
            const QString& text = value->Text;
            // The mark tells a value kept in its stored form from one that is plain text; each has
            // its own way back.
            options.Set(n, text.contains(u"!#!") ? OptionValue::FromExactlyStored(text) : OptionValue::String(text));
        } else if (const QString older = OptionTagName(n); !older.isEmpty()) {
            if (const TagNode* old = node->Child(older))
                options.Set(n, OptionValue::String(old->Text));
        }
    }
}

void ReadTeams(const TagNode* node, GameState& game, TextReader& in) {
    if (!node)
        return;
    std::vector<int> seen;
    for (const TagNode* entry : node->All(u"team")) {
        // An entry without a number is taken as the team after those the game holds at that
        // moment.
        const int number = in.Integer(*entry, u"number", int(game.Teams.size()) + 1);
        Team* team = game.TeamNumber(number);
        if (!team) {
            in.Note(u"It names team %1, but this game has teams 1 to %2."_qs.arg(number).arg(MaxTeams(game.Kind)));
            return;
        }
        // A second entry would silently replace the score and keypads of the first, so it is
        // refused.
        if (std::ranges::find(seen, number) != seen.end()) {
            in.Note(u"It names team %1 more than once."_qs.arg(number));
            return;
        }
        seen.push_back(number);
        team->Score = in.Integer(*entry, u"score");
        team->Token = in.Integer(*entry, u"token");
        team->BuzzerKey = in.Integer(*entry, u"buzzer");
        team->Keypads = in.Integers(*entry, u"keypads");
        for (const int keypad : team->Keypads) {
            if (!in.IsKeypad(keypad, u"Team %1 holds"_qs.arg(number)))
                return;
        }
    }
}

// Fills the board that the new game already has. Its size comes from the kind of game and not from
// the file: categories or slots beyond it are passed over, and those the file lacks stay blank.
void ReadBoard(const TagNode* node, Board& board, PlayState& play, TextReader& in) {
    if (!node)
        return;
    board.Column = in.Integer(*node, u"column");
    board.Row = in.Integer(*node, u"row");
    board.Stage = in.Integer(*node, u"stage");
    board.Turn = in.Integer(*node, u"turn");
    board.Ended = node->Flag(u"ended");
    board.OpenUntimed = node->Flag(u"untimed");
    // Time left cannot be less than none, so a negative number is read as 0 and not noted.
    board.ClockLeft = std::max(0, in.Integer(*node, u"time_left"));
    board.LeftForSignIn = node->Flag(u"signing_in");
    if (auto* teamPlay = std::get_if<TeamBoardPlay>(&play)) {
        for (int lock : in.Integers(*node, u"locks"))
            teamPlay->EarlyBuzzLocks.push_back(lock != 0);
        teamPlay->BuzzedKeypad = in.Integer(*node, u"buzzed");
        teamPlay->ChosenAnswer = in.Integer(*node, u"chosen");
    }
    const std::vector<const TagNode*> columns = node->All(u"category");
    for (size_t c = 0; c < columns.size() && c < board.Columns.size(); ++c) {
        Category& column = board.Columns[c];
        column.Title = columns[c]->Value(u"title");
        column.Topic = {in.Integer(*columns[c], u"tree_id"), in.Integer(*columns[c], u"node_id")};
        const std::vector<const TagNode*> places = columns[c]->All(u"slot");
        for (size_t r = 0; r < places.size() && r < column.Slots.size(); ++r) {
            BoardSlot& slot = column.Slots[r];
            slot.Question = ReadQuestion(*places[r], in);
            slot.Status = in.Integer(*places[r], u"slot_status");
            slot.Bonus = in.Integer(*places[r], u"bonus");
            slot.TeamResults = in.Integers(*places[r], u"team_results");
        }
    }
}

/// Reads the versions; false when their places do not say which the class was asked, as in a file from before they
/// did.
bool ReadSequence(const TagNode* node, Sequence& sequence, TextReader& in) {
    if (!node)
        return false;
    sequence.Current = in.Integer(*node, u"current");
    const std::vector<const TagNode*> versions = node->All(u"version");
    // Replaced only when the file has versions. Otherwise those of the new game stay, as Misfit
    // takes the first one without asking whether there is any.
    if (!versions.empty())
        sequence.Versions.assign(versions.size(), {});
    bool marksAsked = false;
    for (size_t v = 0; v < versions.size(); ++v) {
        for (const TagNode* entry : versions[v]->All(u"entry")) {
            sequence.Versions[v].Entries.push_back(ReadQuestion(*entry, in));
            // The presence of the element counts, not its value: a place marked as not asked still
            // shows that the file keeps such marks.
            marksAsked = marksAsked || entry->Child(u"asked") != nullptr;
        }
    }
    return marksAsked;
}

/// A poll from a file that does not mark the places asked counts them as its bar counted them then: the places before
/// its current one, and on to the last whose answers the class was shown and answered. Answers at a place never shown
/// came with the poll from an earlier lesson. Places passed by unasked among them cannot be told from the file.
void MarkAskedAsBefore(GameState& game) {
    // Called for polls alone, which have a sequence, and only after ReadSlots, since WasAnswered
    // needs the answers in place.
    Sequence& sequence = *game.AsSequence();
    std::vector<PlayQuestion>& entries = sequence.Version(1).Entries;
    // Held within the entries because the current place has not been checked yet; Misfit does that
    // later.
    int asked = std::clamp(sequence.Current - 1, 0, int(entries.size()));
    // Searches from the end, so the first hit is the last place that counts. With ten places, the
    // current one 4 and place 6 shown and answered, the start is 3, the search stops at 6, and
    // places 1 to 6 are marked.
    for (int n = int(entries.size()); n > asked; --n) {
        if (entries[size_t(n - 1)].Status.ShowsAnswers() && entries[size_t(n - 1)].WasAnswered()) {
            asked = n;
            break;
        }
    }
    for (int n = 0; n < asked; ++n)
        entries[size_t(n)].Asked = true;
}

void ReadSlots(const TagNode* node, GameState& game, TextReader& in) {
    if (!node)
        return;
    // Taken in the same order WriteSlots used, which is all that ties a number in a list to its
    // question. The game is open to change here, though AllQuestions hands out pointers to const.
    std::vector<PlayQuestion*> questions;
    for (const PlayQuestion* question : game.AllQuestions())
        questions.push_back(const_cast<PlayQuestion*>(question));
    for (const TagNode* entry : node->All(u"responder")) {
        const int keypad = in.Integer(*entry, u"number");
        // Checked before the slot is reached, as the number becomes an index on the next step.
        if (!in.IsKeypad(keypad, u"It names"_qs))
            return;
        ResponderSlot& slot = game.Slots[keypad - 1];
        slot.Student = StudentId::FromText(entry->Value(u"student_id"));
        slot.SignedOut = StudentId::FromText(entry->Value(u"signed_out"));
        // Means something only together with a student who signed out, so without one it is 0
        // whatever the file says.
        slot.SignedOutTeam = slot.SignedOut.IsBlank() ? 0 : in.Integer(*entry, u"signed_out_team");
        slot.Version = in.Integer(*entry, u"version", 1);
        // An older file kept one version a keypad, which stood for the student signed out from it too.
        slot.SignedOutVersion = slot.SignedOut.IsBlank() ? 1 : in.Integer(*entry, u"signed_out_version", slot.Version);
        slot.LastQuestion = in.Integer(*entry, u"last_question");
        const std::vector<int> answers = in.Integers(*entry, u"responses");
        const std::vector<int> times = in.Integers(*entry, u"times");
        // A student who answered has an answer and a time for every question; fewer means that some were lost.
        if ((!answers.empty() || !times.empty()) &&
            (answers.size() != questions.size() || times.size() != questions.size())) {
            in.Note(u"Keypad %1 has %2 answers and %3 times for %4 questions."_qs.arg(keypad)
                        .arg(answers.size())
                        .arg(times.size())
                        .arg(questions.size()));
            return;
        }
        // Turns the lists back to the game's order: for keypad 5, the responses 2,0,1 put 2 into
        // place 4 of the first question's responses, 0 into the second's and 1 into the third's.
        for (size_t q = 0; q < questions.size() && q < answers.size(); ++q)
            questions[q]->Responses[keypad - 1] = {answers[q], q < times.size() ? times[q] : 0};
    }
}

void ReadImpromptu(const TagNode* node, ImpromptuState& held, TextReader& in) {
    if (!node)
        return;
    held.Mode = in.Integer(*node, u"mode");
    // 0 passes too and means that none are on, which is what a new game has.
    if (held.Mode < 0 || held.Mode > 6) {
        in.Note(u"It names impromptu questions of kind %1, but their kinds run from 1 to 6."_qs.arg(held.Mode));
        // Cleared so that no unknown kind stays in the game, even though the note already refuses
        // the text.
        held = {};
        return;
    }
    held.ReturnIndex = in.Integer(*node, u"return_index");
    held.IncludedAt = in.Integer(*node, u"included_at");
    held.Taken = in.Integer(*node, u"taken");
    held.Generated = node->Flag(u"generated");
    held.Readied = node->Flag(u"readied");
    held.Finished = node->Flag(u"finished");
    held.Unkept = node->Flag(u"unkept");
    held.AwaitsCorrectAnswer = node->Flag(u"awaits_answer");
    held.IncludeAlways = node->Flag(u"include_always");
    if (const TagNode* shown = node->Child(u"shown")) {
        PlayQuestion question = ReadQuestion(*shown, in);
        // A made problem not yet put to the class still stands under the one question made problems share.
        question.NotKept = false;
        const std::vector<int> answers = in.Integers(*shown, u"responses");
        const std::vector<int> times = in.Integers(*shown, u"times");
        if (answers.size() != times.size() || answers.size() > question.Responses.size())
            in.Note(
                u"The impromptu question shown has %1 answers and %2 times."_qs.arg(answers.size()).arg(times.size()));
        // Place n belongs to keypad n + 1. The bounds hold for lists that were just noted as too
        // long or unequal.
        for (size_t n = 0; n < answers.size() && n < times.size() && n < question.Responses.size(); ++n)
            question.Responses[n] = {answers[n], times[n]};
        held.Current = std::move(question);
    }
    // An element without a question number becomes an empty place, which keeps the count and order
    // WriteImpromptu wrote.
    for (const TagNode* collected : node->All(u"collected"))
        held.Collected.push_back(collected->Child(u"question_id") ? std::optional(ReadQuestion(*collected, in))
                                                                  : std::nullopt);
}

// The kind of game chooses the branch, not the file, so a section that belongs to another kind is
// passed over. A missing section leaves the state of a new game.
void ReadPlay(const TagNode& root, PlayState& play, TextReader& in) {
    if (auto* poll = std::get_if<PollPlay>(&play)) {
        if (const TagNode* node = root.Child(u"poll"))
            poll->OwnNumber = std::max(0, in.Integer(*node, u"own_number"));
    } else if (auto* race = std::get_if<RacePlay>(&play)) {
        if (const TagNode* node = root.Child(u"race")) {
            for (const TagNode* ranks : node->All(u"ranks"))
                race->Ranks.push_back(in.List(ranks->Text, u"ranks"));
            if (const TagNode* spared = node->Child(u"spared"))
                race->Spared = in.List(spared->Text, u"spared");
        }
    } else if (auto* tug = std::get_if<TugPlay>(&play)) {
        if (const TagNode* node = root.Child(u"tug")) {
            // A fraction, and so read as a double and not through the check for whole numbers.
            // NumberText wrote it in full.
            tug->RopeMiddle = node->Number(u"rope_middle");
            tug->LeftPlayers = in.Integer(*node, u"left_players");
            tug->RightPlayers = in.Integer(*node, u"right_players");
            tug->Pulled = in.Integer(*node, u"pulled");
            tug->Closed = in.Integer(*node, u"closed");
            tug->Asked = in.Integer(*node, u"asked");
            tug->ImpromptuPlaces = in.Integers(*node, u"impromptu_places");
            tug->Over = node->Flag(u"over");
        }
    } else if (auto* timeline = std::get_if<TimelinePlay>(&play)) {
        if (const TagNode* node = root.Child(u"timeline")) {
            for (const TagNode* entry : node->All(u"student")) {
                const int keypad = in.Integer(*entry, u"number");
                // Leaves before the index is used; the note already refuses the text.
                if (!in.IsKeypad(keypad, u"Its timeline names"_qs))
                    return;
                TimelinePlay::Student& student = timeline->Students[keypad - 1];
                student.Position = in.Integer(*entry, u"position");
                for (int flag : in.Integers(*entry, u"flags"))
                    student.Flags.push_back(flag != 0);
            }
        }
    }
}

// Checking

/// Versions that a sequence may have, and the largest question number.
constexpr int kMostVersions = 4;
constexpr int kLargestQuestionNumber = 9'999'999;

/// What the game names that it does not hold, in the teacher's words; empty when all fits.
QString Misfit(const GameState& game) {
    // Looks at the finished game for positions that point outside it, which no single number could
    // show while it was read. ReadActivityText asks for this only when the reader noted nothing.
    for (const PlayQuestion* question : game.AllQuestions()) {
        // The question made problems share is let through, as its number is not one a kept
        // question would have.
        if (question->Id.Number() > kLargestQuestionNumber && !question->NotKept)
            return u"It names question %1, which is no question number."_qs.arg(question->Id.Number());
    }
    if (const Board* board = game.AsBoard()) {
        // Column and row both 0 mean that no place is open. Only one of them being 0 is a misfit.
        const bool none = board->Column == 0 && board->Row == 0;
        // The rows are counted in the first category, which is looked at only after the column was
        // found to lie on the board, so there is at least one.
        const bool onBoard = board->Column >= 1 && board->Column <= int(board->Columns.size()) && board->Row >= 1 &&
                             board->Row <= int(board->Columns[0].Slots.size());
        if (!none && !onBoard)
            return u"Its board stands at category %1, row %2, which the board does not have."_qs.arg(board->Column)
                .arg(board->Row);
        // 0 is allowed and gives the turn to no team; with four teams, 0 to 4 pass and 5 is
        // refused.
        if (board->Turn < 0 || board->Turn > int(game.Teams.size()))
            return u"It gives the turn to team %1 of %2."_qs.arg(board->Turn).arg(game.Teams.size());
    } else if (const Sequence* sequence = game.AsSequence()) {
        const int count = int(sequence->Versions.front().Entries.size());
        // Counted from 1, with 0 for a sequence that has not begun. The first version gives the
        // count.
        if (sequence->Current < 0 || sequence->Current > count)
            return u"It stands at question %1 of %2."_qs.arg(sequence->Current).arg(count);
        if (sequence->Versions.size() > size_t(kMostVersions))
            return u"It has %1 versions, more than %2."_qs.arg(sequence->Versions.size()).arg(kMostVersions);
        for (int keypad = 1; keypad <= kResponderCount; ++keypad) {
            const ResponderSlot& slot = game.Slots[keypad - 1];
            if (slot.Version < 1 || slot.Version > kMostVersions)
                return u"Keypad %1 answers version %2, which the game does not have."_qs.arg(keypad).arg(slot.Version);
        }
    }
    return {};
}

}  // namespace

// The kind comes first because the reader needs it to build the game the other sections go into. A
// game has either a board or a sequence, so the one without a board can be written as the other.
QString WriteActivityText(const GameState& game) {
    TagWriter out;
    out.Open(u"activity"_qs);
    out.Element(u"format"_qs, kFormat);
    out.Element(u"game_type"_qs, GameTypeOf(game.Kind));
    out.Element(u"sub_type"_qs, SubTypeOf(game.Kind));
    out.Element(u"quick_test"_qs, game.Kind == ActivityKind::QuickTest);
    out.Element(u"session_id"_qs, game.Session.Id.Key());
    out.Element(u"session_name"_qs, EscapeTagText(game.Session.Name));
    out.Element(u"guid"_qs, EscapeTagText(game.Session.Guid));
    out.Element(u"reviewing"_qs, game.Session.Reviewing);
    WriteOptions(out, game.Options);
    WriteTeams(out, game.Teams);
    if (const Board* board = game.AsBoard())
        WriteBoard(out, *board, game.Play);
    else
        WriteSequence(out, *game.AsSequence());
    WriteSlots(out, game);
    WritePlay(out, game.Play);
    WriteImpromptu(out, game.Impromptu);
    out.Close(u"activity"_qs);
    return out.Text();
}

// Refuses in stages, each of which the next relies on: a tree that can be walked, an activity in
// it, its closing tag, and a known kind. Only then is there a game to fill, and it is returned
// only when everything in it fits.
ActivityTextResult ReadActivityText(const QString& text) {
    const std::optional<TagNode> tree = ParseTagTree(text);
    if (!tree)
        return {.Error = ActivityTextError::NestedTooDeep};
    const TagNode* root = tree->Child(u"activity");
    if (!root)
        return {};
    // A file cut off while it was written or copied still parses up to the cut; the missing close
    // of the outermost element gives it away.
    if (!root->Closed)
        return {.Error = ActivityTextError::CutShort};
    // -1 stands for a missing number, so that a file without its type is not taken for one of type
    // 0.
    const std::optional<ActivityKind> kind =
        KindOf(root->Integer(u"game_type", -1), root->Integer(u"sub_type", -1), root->Flag(u"quick_test"));
    if (!kind)
        return {.Error = ActivityTextError::UnknownKind};
    // The kind settles which parts the game has, and the readers only fill those.
    GameState game(*kind);
    game.Session.Id = SessionId::FromText(root->Value(u"session_id"));
    game.Session.Name = root->Value(u"session_name");
    game.Session.Guid = root->Value(u"guid");
    game.Session.Reviewing = root->Flag(u"reviewing");
    TextReader in;
    ReadOptions(root->Child(u"options"), game.Options);
    ReadTeams(root->Child(u"teams"), game, in);
    // Stays true for a board, so that only a sequence can be found to lack the marks.
    bool marksAsked = true;
    if (Board* board = game.AsBoard())
        ReadBoard(root->Child(u"board"), *board, game.Play, in);
    else
        marksAsked = ReadSequence(root->Child(u"versions"), *game.AsSequence(), in);
    ReadSlots(root->Child(u"slots"), game, in);
    // Has to wait until the slots are read, because it goes by the answers given.
    if (!marksAsked && game.Kind == ActivityKind::Poll)
        MarkAskedAsBefore(game);
    ReadPlay(*root, game.Play, in);
    ReadImpromptu(root->Child(u"impromptu"), game.Impromptu, in);
    // A note from reading goes before the check of the whole game, as numbers replaced by a
    // fallback could make that check complain about the wrong thing.
    if (QString misfit = in.Misfit().isEmpty() ? Misfit(game) : in.Misfit(); !misfit.isEmpty())
        return {.Error = ActivityTextError::DoesNotFit, .Misfit = std::move(misfit)};
    return {.Game = std::move(game)};
}
