/*
 * Saves sample games, loads them back and compares, then edits the written text or bytes to check
 * what the reader accepts, mends or refuses. WriteActivityText and ReadActivityText work on the
 * text alone, while SaveActivityFile and LoadActivityFile add the file, the cipher and the seal.
 * Most damage is made by replacing a known piece of a good file, so the tests depend on the exact
 * tags and values that the sample games produce. A refusal is checked by its kind and often also
 * by the words shown to the user.
 */
#include "game/storage/activity_file.h"

#include <gmock/gmock.h>

#include <QRegularExpression>
#include <QTemporaryDir>

#include <set>

#include "common/cipher.h"
#include "platform/system/files.h"
#include "support/sample_games.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Listed by hand, so a new kind is covered by the save and load test only once it is added here.
constexpr ActivityKind kEveryKind[] = {ActivityKind::TeamBoard, ActivityKind::GradedBoard, ActivityKind::Poll,
                                       ActivityKind::Timeline,  ActivityKind::QuickTest,   ActivityKind::Race,
                                       ActivityKind::Tug};

class ActivityFileTest : public testing::Test {
protected:
    // Each test gets a fixture and so a folder of its own; files of the same name in two tests
    // never meet.
    QString Path(const QString& name) const { return folder_.filePath(name); }

    StringCipher cipher_{u"testing key"_qs};
    QTemporaryDir folder_;
};

TEST_F(ActivityFileTest, EveryKindSurvivesSaveLoadAndSaveAgain) {
    for (const ActivityKind kind : kEveryKind) {
        SCOPED_TRACE(static_cast<int>(kind));
        const GameState game = SampleGame(kind);
        // Both forms go to the same path, so the second save also has to replace a file that
        // already exists.
        for (const bool enciphered : {true, false}) {
            const QString path = Path(u"game.qvla"_qs);
            ASSERT_EQ(SaveActivityFile(game, path, cipher_, enciphered), FileFailure::None);
            const QByteArray first = ReadFileBytes(path);
            EXPECT_EQ(first.startsWith("#ZORVANE\r\n"), enciphered);

            // The loader is not told which form it gets; it has to recognise an enciphered file
            // from its bytes.
            const LoadedActivity loaded = LoadActivityFile(path, cipher_);
            ASSERT_TRUE(loaded.Game);
            EXPECT_TRUE(*loaded.Game == game);
            // The whole was compared above; these repeat it part by part, so that a failure shows
            // which part was lost.
            EXPECT_EQ(loaded.Game->Options, game.Options);
            EXPECT_EQ(loaded.Game->Teams, game.Teams);
            EXPECT_EQ(loaded.Game->Content, game.Content);
            EXPECT_EQ(loaded.Game->Slots, game.Slots);
            EXPECT_EQ(loaded.Game->Play, game.Play);

            ASSERT_EQ(SaveActivityFile(*loaded.Game, path, cipher_, enciphered), FileFailure::None);
            // Saving what was loaded must give the same bytes, so enciphering the same text twice
            // with one cipher has to give the same result.
            EXPECT_EQ(ReadFileBytes(path), first);
        }
    }
}

TEST_F(ActivityFileTest, TheTextIsTagLinesThatHennsvikCanRenumber) {
    const QString text = WriteActivityText(SampleGame(ActivityKind::GradedBoard, 3));
    // Text is escaped, lines end in CR and LF, and nested tags are indented by blanks.
    EXPECT_THAT(text.toStdString(),
                HasSubstr("\r\n     <session_name>Period 3 &lt;review&gt; &amp; more</session_name>"));
    // Numbers of questions and nodes are padded to seven digits, so 101 is written as 0000101.
    EXPECT_THAT(text.toStdString(), HasSubstr("<question_id>0000101</question_id>"));
    EXPECT_THAT(text.toStdString(), HasSubstr("<node_id>0000020</node_id>"));
    EXPECT_THAT(text.toStdString(), HasSubstr("<title>\u00C6ther &amp; &lt;&#937;&gt; waves</title>"))
        << "characters outside the file's encoding survive as entities";
    // An option is written under its number, padded to two digits, with its type and value parted
    // by !#!, so a reader knows how to take the value.
    EXPECT_THAT(text.toStdString(), HasSubstr("<opt_01>String!#!Animals</opt_01>"));
    EXPECT_THAT(text.toStdString(), Not(HasSubstr("<opt_1>")));

    // Hennsvik writes a renumbered file back as one plain line.
    GameState renumbered = SampleGame(ActivityKind::GradedBoard, 3);
    // Only the line breaks go; the blanks of the indentation stay between the tags, and the reader
    // has to pass over them.
    QString line = WriteActivityText(renumbered);
    line.replace(u"\r\n"_qs, QString())
        .replace(u"<question_id>0000101</question_id>"_qs, u"<question_id>0020101</question_id>"_qs);
    WriteTextFile(Path(u"one line.qvla"_qs), line + u'\n');
    const LoadedActivity loaded = LoadActivityFile(Path(u"one line.qvla"_qs), cipher_);
    ASSERT_TRUE(loaded.Game);
    // Changed only now, after the text was made from it, so that it serves as the expected game:
    // 0020101 in the file has to read as 20101.
    renumbered.AsBoard()->Columns[0].Slots[0].Question.Id = QuestionId(20101);
    EXPECT_TRUE(*loaded.Game == renumbered);
}

TEST_F(ActivityFileTest, OlderOptionTagsAndMissingPartsKeepDefaults) {
    // Two options stand under names and one under its number, so both forms have to be read from
    // the same list. The game type and sub type together choose the kind, here 1 and 3 for a race.
    const ActivityTextResult read = ReadActivityText(
        u"<activity><game_type>1</game_type><sub_type>3</sub_type><options><token_set>Animals</token_set>"
        "<timed_mode>True</timed_mode><opt_04>Integer!#!30</opt_04></options></activity>"_qs);
    ASSERT_TRUE(read.Game);
    EXPECT_EQ(read.Game->Kind, ActivityKind::Race);
    EXPECT_EQ(read.Game->Options.Get(Opt::TokenSet).Text(), u"Animals");
    EXPECT_EQ(read.Game->Options.Get(Opt::TimedMode), true);
    EXPECT_EQ(read.Game->Options.Get(Opt::ChoosingSeconds), 30);
    // The text has no slots and no versions: the slots come out as in a new game, and a race still
    // gets one version, so code that takes the first finds it.
    EXPECT_EQ(read.Game->Slots, GameState().Slots);
    EXPECT_EQ(read.Game->AsSequence()->Versions.size(), 1u);
}

TEST_F(ActivityFileTest, CutOrGarbledTextNeverBreaksTheReader) {
    const QString text = WriteActivityText(SampleGame(ActivityKind::Race, 5, 4));
    // Starts with an empty text and goes on in steps of 13 characters, so the cuts fall at many
    // different places without trying each length.
    for (qsizetype length = 0; length < text.size(); length += 13) {
        const ActivityTextResult cut = ReadActivityText(text.left(length));
        EXPECT_FALSE(cut.Game) << "cut after " << length << " of " << text.size();
    }
    // This text is closed properly, so it is not cut; what is wrong is inside it: a question
    // number that is a letter, seven responses, and times that are empty or a lone sign.
    const ActivityTextResult odd = ReadActivityText(
        u"<activity><game_type>1</game_type><sub_type>0</sub_type>"
        "<versions><version><entry><question_id>x</question_id></entry></version></versions><slots><responder>"
        "<number>2</number><responses>1,2,3,4,5,6,7</responses><times>,,-</times></responder></slots></activity>"_qs);
    // Read to the end and refused with why, rather than played with answers moved or dropped.
    EXPECT_FALSE(odd.Game);
    EXPECT_EQ(odd.Error, ActivityTextError::DoesNotFit);
}

// The file keeps how far each question was shown as the numbers it has always held, and reads a number it never
// writes as the nearest that it does.
TEST_F(ActivityFileTest, HowFarEachQuestionWasShownIsKeptAsTheNumbersTheFileHasAlwaysHeld) {
    GameState game = SampleGame(ActivityKind::Race, 2, 4);
    // Takes any whole number, signs included, because the second table below puts -1 into the
    // text.
    const QRegularExpression stored(u"<display_status>(-?\\d+)</display_status>"_qs);
    // The file with every question at `status`.
    const auto written = [&](PanelStatus status) {
        // Changes the game it captured, and sets every question in every version, so nothing from
        // the call before is left over.
        for (QuestionGroup& version : game.AsSequence()->Versions)
            for (PlayQuestion& question : version.Entries)
                question.Status = status;
        return WriteActivityText(game);
    };
    const auto numbersOf = [&](const QString& text) {
        // A set, so one element in it proves that every question in the file has the same number.
        std::set<QString> numbers;
        for (const QRegularExpressionMatch& match : stored.globalMatch(text))
            numbers.insert(match.captured(1));
        return numbers;
    };
    const auto statusesRead = [](const QString& text) {
        std::set<PanelStatus> statuses;
        const ActivityTextResult read = ReadActivityText(text);
        // Refused text gives an empty set, which matches no expected status, so the comparison
        // fails instead of reading a game that is not there.
        if (read.Game)
            for (const QuestionGroup& version : read.Game->AsSequence()->Versions)
                for (const PlayQuestion& question : version.Entries)
                    statuses.insert(question.Status);
        return statuses;
    };
    // The first three states are written as 0, 1 and 2, and showing the first n answers as 100 +
    // n, so 2 answers give 102 and 5 give 105.
    const struct {
        PanelStatus Status;
        const char* Number;
    } kept[] = {{PanelStatus::QuestionAlone(), "0"},
                {PanelStatus::AllAnswers(), "1"},
                {PanelStatus::CorrectMarked(), "2"},
                {PanelStatus::FirstAnswers(2), "102"},
                {PanelStatus::FirstAnswers(5), "105"}};
    for (const auto& c : kept) {
        const QString text = written(c.Status);
        EXPECT_EQ(numbersOf(text), std::set{QString::fromLatin1(c.Number)});
        EXPECT_EQ(statusesRead(text), std::set{c.Status}) << c.Number;
    }
    // A number below 0 reads as the question alone. The 3, the 100 that would show no answers and
    // the 106 that is one past 105 read as all answers.
    const struct {
        const char* Number;
        PanelStatus Status;
    } others[] = {{"-1", PanelStatus::QuestionAlone()},
                  {"3", PanelStatus::AllAnswers()},
                  {"100", PanelStatus::AllAnswers()},
                  {"106", PanelStatus::AllAnswers()}};
    for (const auto& c : others) {
        // The writer cannot produce these numbers, so a good file is written first and each stored
        // number in it replaced.
        const QString text = written(PanelStatus::QuestionAlone())
                                 .replace(stored, u"<display_status>%1</display_status>"_qs.arg(c.Number));
        EXPECT_EQ(statusesRead(text), std::set{c.Status}) << c.Number;
    }
}

// Every enciphered file is sealed, so that one cut anywhere, or changed after it was written, is refused with how it is
// damaged; a plain one, as older versions and Hennsvik write, is refused when its activity does not close.
TEST_F(ActivityFileTest, AFileCutAnywhereOrChangedIsRefusedAsDamaged) {
    const GameState game = SampleGame(ActivityKind::GradedBoard, 6);
    for (const bool enciphered : {true, false}) {
        SCOPED_TRACE(enciphered ? "enciphered" : "plain");
        const QString path = Path(u"whole.qvla"_qs);
        ASSERT_EQ(SaveActivityFile(game, path, cipher_, enciphered), FileFailure::None);
        const QByteArray whole = ReadFileBytes(path);
        // The seal is a last line of its own, found in enciphered files and not in plain ones.
        EXPECT_EQ(whole.contains("\r\n#ZORVANE-END "), enciphered);
        // Stops at 99 percent, since the whole file would load. The division rounds down: of 5000
        // bytes, 99 percent keeps 4950.
        for (int percent = 1; percent < 100; ++percent) {
            WriteFileBytes(Path(u"cut.qvla"_qs), whole.first(whole.size() * percent / 100));
            const LoadedActivity cut = LoadActivityFile(Path(u"cut.qvla"_qs), cipher_);
            ASSERT_FALSE(cut.Game) << percent << "%";
            // Even the first hundredth has to count as damaged and not as NotAnActivity, the
            // answer for a text such as a letter that never was an activity.
            EXPECT_EQ(cut.Failure, FileFailure::Damaged) << percent << "%";
            EXPECT_THAT(DescribeFailure(cut, u"cut.qvla"_qs).toStdString(), HasSubstr("cut.qvla is damaged: it"));
        }
    }
    // Without the last argument the file is enciphered and so sealed, which this part and the next
    // need.
    ASSERT_EQ(SaveActivityFile(game, Path(u"changed.qvla"_qs), cipher_), FileFailure::None);
    QByteArray changed = ReadFileBytes(Path(u"changed.qvla"_qs));
    // Flips one bit in the middle. The length, the first line and the seal stay as they were, so
    // only comparing the content with the seal can find it.
    changed[changed.size() / 2] = changed[changed.size() / 2] ^ 1;
    WriteFileBytes(Path(u"changed.qvla"_qs), changed);
    const LoadedActivity loaded = LoadActivityFile(Path(u"changed.qvla"_qs), cipher_);
    EXPECT_EQ(loaded.Failure, FileFailure::Damaged);
    EXPECT_THAT(loaded.Detail.toStdString(), HasSubstr("not what was written"));

    // A file from before seals opens as it did.
    ASSERT_EQ(SaveActivityFile(game, Path(u"older.qvla"_qs), cipher_), FileFailure::None);
    QByteArray older = ReadFileBytes(Path(u"older.qvla"_qs));
    // Drops the seal and keeps the line break before it. What is left is the whole enciphered
    // activity, so a missing seal alone is no damage.
    older.truncate(older.lastIndexOf("#ZORVANE-END "));
    WriteFileBytes(Path(u"older.qvla"_qs), older);
    const LoadedActivity opened = LoadActivityFile(Path(u"older.qvla"_qs), cipher_);
    ASSERT_TRUE(opened.Game);
    EXPECT_TRUE(*opened.Game == game);
}

// Who a board question asked is written only for a question that left someone in the game out, so that every other
// file keeps the form it always had and a file written before reads as asking everyone. A file that named the keypads
// alone reads as asking whoever holds them.
TEST_F(ActivityFileTest, WhoABoardQuestionAskedIsKeptOnlyWhereSomebodyWasNotAsked) {
    GameState game = SampleGame(ActivityKind::GradedBoard, 3);
    const QString before = WriteActivityText(game);
    EXPECT_THAT(before.toStdString(), Not(HasSubstr("keypads_asked")));
    // Two of the keypads were asked, each with the student who held it. The file keeps them as two
    // lists matched by position: keypad 1 with 0001001 and keypad 3 with 0001077.
    game.AsBoard()->Columns[1].Slots[2].Question.AskedStudents = {{1, StudentId(1001)}, {3, StudentId(1077)}};
    const QString text = WriteActivityText(game);
    const QString keypads = u"<keypads_asked>1,3</keypads_asked>"_qs;
    const QString students = u"<students_asked>0001001,0001077</students_asked>"_qs;
    // Exactly one of each: the other questions left nobody out and get neither tag.
    EXPECT_EQ(text.count(keypads), 1);
    EXPECT_EQ(text.count(students), 1);
    QString older = text;
    older.remove(keypads).remove(students);
    // Taking out the two tags leaves their indentation and line breaks behind, so blanks and
    // breaks are removed on both sides before comparing.
    EXPECT_EQ(older.remove(u' ').remove(u"\r\n"_qs), QString(before).remove(u' ').remove(u"\r\n"_qs))
        << "nothing else changes";
    // Without the second list each keypad is kept with an empty student, which is not the same as
    // nobody having been asked.
    const std::optional<GameState> keypadsAlone = ReadActivityText(QString(text).remove(students)).Game;
    ASSERT_TRUE(keypadsAlone);
    EXPECT_EQ(keypadsAlone->AsBoard()->Columns[1].Slots[2].Question.AskedStudents,
              (std::vector<AskedStudent>{{1, {}}, {3, {}}}));
    // One student for two keypads cannot be paired by position, and the reader reports a misfit
    // rather than guessing who is missing.
    EXPECT_FALSE(ReadActivityText(QString(text).replace(students, u"<students_asked>0001001</students_asked>"_qs))
                     .Misfit.isEmpty())
        << "students that do not match the keypads are damage";
    const ActivityTextResult read = ReadActivityText(text);
    ASSERT_TRUE(read.Game);
    EXPECT_TRUE(*read.Game == game);
    const PlayQuestion& asked = read.Game->AsBoard()->Columns[1].Slots[2].Question;
    EXPECT_TRUE(asked.Asks(1));
    EXPECT_FALSE(asked.Asks(2));
    // An empty list means that everyone was asked, so keypad 2, refused above, is asked here.
    EXPECT_TRUE(ReadActivityText(before).Game->AsBoard()->Columns[1].Slots[2].Question.Asks(2));
}

// The version of a student signed out from a keypad that a student of another version holds now is kept beside him;
// a file from before that kept one version a keypad gives him the keypad's.
TEST_F(ActivityFileTest, AStudentSignedOutKeepsHisOwnVersion) {
    GameState game = SampleGame(ActivityKind::Timeline, 3);
    // Student 1004 holds the keypad now with version 2, while 1003, signed out from it, answered
    // version 1. The two versions differ on purpose, or the fallback below could not be told from
    // the stored value.
    game.Slots[2] = {.Student = StudentId(1004), .SignedOut = StudentId(1003), .SignedOutVersion = 1, .Version = 2};
    const QString text = WriteActivityText(game);
    const std::optional<GameState> read = ReadActivityText(text).Game;
    ASSERT_TRUE(read);
    EXPECT_EQ(read->Slots, game.Slots);
    QString older = text;
    older.remove(u"<signed_out_version>1</signed_out_version>"_qs);
    // Makes sure that the tag was there to remove; otherwise the last check would run on an
    // unchanged file.
    ASSERT_NE(older, text);
    // With the tag gone, the version of the keypad itself, 2, is taken for the student signed out.
    EXPECT_EQ(ReadActivityText(older).Game->Slots[2].SignedOutVersion, 2);
}

TEST_F(ActivityFileTest, AFileThatNamesWhatItsGameDoesNotHaveIsRefused) {
    const QString board = WriteActivityText(SampleGame(ActivityKind::GradedBoard, 3));
    const QString race = WriteActivityText(SampleGame(ActivityKind::Race, 3, 4));
    // Built from the sample's own place on the board, so the replacements still find their text if
    // the sample moves to another square.
    const QString place = u"<column>%1</column>"_qs.arg(SampleGame(ActivityKind::GradedBoard, 3).AsBoard()->Column);
    const QString row = u"<row>%1</row>"_qs.arg(SampleGame(ActivityKind::GradedBoard, 3).AsBoard()->Row);
    ASSERT_TRUE(board.contains(place) && board.contains(row));
    // Takes the text by value, so each case starts from the untouched board or race.
    const auto replaced = [](QString text, const QString& from, const QString& to) { return text.replace(from, to); };
    // Several cases put digits in front of the value already in the tag, so the expected words
    // stop early: a 7 before the stored turn matches "to team 7" whatever follows. Others break a
    // list: "4,1,2,0," turned into "4,1,20," joins two answers, which leaves 7 for 8 questions.
    // The very long ones must be refused at the first bad team, as 50,000 teams without numbers
    // are at team 11.
    const struct {
        QString Text;
        std::string Says;
    } cases[] = {
        {replaced(board, place, u"<column>99</column>"_qs), "category 99, row"},
        {replaced(board, row, u"<row>-3</row>"_qs), "row -3, which the board does not have"},
        {replaced(board, u"<question_id>0000101</question_id>"_qs, u"<question_id>2147483647</question_id>"_qs),
         "names question 214748364, which is no question number"},
        {replaced(board, u"<turn>"_qs, u"<turn>7"_qs), "the turn to team 7"},
        {replaced(race, u"<current>"_qs, u"<current>5"_qs), "at question 5"},
        {replaced(race, u"<version>2</version>"_qs, u"<version>9</version>"_qs), "answers version 9"},
        {replaced(board, u"</teams>"_qs, u"<team><number>50000</number></team></teams>"_qs),
         "names team 50000, but this game has teams 1 to"},
        {replaced(board, u"</teams>"_qs, u"<team></team>"_qs.repeated(50'000) + u"</teams>"_qs),
         "names team 11, but this game has teams 1 to 10"},
        {replaced(board, u"<keypads>"_qs, u"<keypads>99999"_qs), "holds keypad 99999"},
        {replaced(race, u"<responder>\r\n               <number>1</number>"_qs, u"<responder><number>-5</number>"_qs),
         "names keypad -5"},
        {replaced(race, u"<keypads>"_qs, u"<keypads>2147483648,"_qs), "keypads of 2147483648 is larger than any"},
        {replaced(board, u"<score>"_qs, u"<score>12345678901234567890"_qs), "score of 12345678901234567890"},
        // Damage that a lenient reader would take as another game: a team given twice, a sign before a question's
        // number, a student's answers cut short or garbled.
        {replaced(board, u"</teams>"_qs, u"<team><number>1</number></team>"_qs.repeated(50'009) + u"</teams>"_qs),
         "names team 1 more than once"},
        {replaced(board, u"<question_id>0000101</question_id>"_qs, u"<question_id>-0000117</question_id>"_qs),
         "names question \"-0000117\", which is no question number"},
        {replaced(race, u"<responses>4,1,2,0,"_qs, u"<responses>4,1,20,"_qs),
         "Keypad 3 has 7 answers and 8 times for 8 questions"},
        {replaced(race, u"<responses>4,1,2,0,"_qs, u"<responses>4,1;2,0,"_qs),
         "responses hold \"1;2\", which is no number"},
        {replaced(race, u"<times>-33,34,-35,0,0,0,0,0<"_qs, u"<times><"_qs), "Keypad 3 has 8 answers and 0 times"},
        {replaced(board, u"<keypads>"_qs, u"<keypads>2,,"_qs), "keypads hold an empty place in \"2,,"},
        {replaced(board, u"<reading_times>"_qs, u"<keypads_asked>1,50</keypads_asked><reading_times>"_qs),
         "Question 0000101 was asked of keypad 50, but keypads run from 1 to 49"},
        {replaced(race, u"<responses>4,1,2,0,"_qs, u"<responses>4,1,,0,"_qs), "responses hold an empty place"},
        {replaced(race, u"<times>-33,34,-35,0,0,0,0,0<"_qs, u"<times>-33,34,-35,0,0,0,0,0,<"_qs),
         "times hold an empty place"},
    };
    for (const auto& c : cases) {
        // A replacement that finds nothing returns the text unchanged; this stops such a case
        // before it tests a good file.
        ASSERT_TRUE(c.Text != board && c.Text != race) << c.Says;
        const ActivityTextResult read = ReadActivityText(c.Text);
        EXPECT_FALSE(read.Game) << c.Says;
        EXPECT_EQ(read.Error, ActivityTextError::DoesNotFit) << c.Says;
        // Written as plain text, with no seal to check, so the loader gets as far as the misfit
        // itself. The reader's DoesNotFit must come out as the file's failure of the same name,
        // with the detail kept in the message.
        WriteTextFile(Path(u"misfit.qvla"_qs), c.Text);
        const LoadedActivity loaded = LoadActivityFile(Path(u"misfit.qvla"_qs), cipher_);
        EXPECT_EQ(loaded.Failure, FileFailure::DoesNotFit);
        EXPECT_THAT(DescribeFailure(loaded, u"misfit.qvla"_qs).toStdString(),
                    testing::AllOf(testing::HasSubstr("misfit.qvla names what its game does not have"),
                                   testing::HasSubstr(c.Says)));
    }
}

TEST_F(ActivityFileTest, BadFilesAreRefusedWithTheirName) {
    WriteTextFile(Path(u"letter.qvla"_qs), u"Dear parents,\n"_qs);
    WriteTextFile(Path(u"future.qvla"_qs), u"<activity><game_type>7</game_type></activity>"_qs);
    // 50,000 tags, each opened inside the one before and never closed: the reader has to come back
    // with an answer instead of running out of stack.
    WriteTextFile(Path(u"nested.qvla"_qs), u"<activity><game_type>1</game_type>"_qs + u"<x>"_qs.repeated(50'000));
    const struct {
        QString Name;
        FileFailure Failure;
    } cases[] = {{u"letter.qvla"_qs, FileFailure::NotAnActivity},
                 {u"future.qvla"_qs, FileFailure::UnknownKind},
                 {u"nested.qvla"_qs, FileFailure::Damaged},
                 {u"missing.qvla"_qs, FileFailure::CannotRead}};
    for (const auto& c : cases) {
        const LoadedActivity loaded = LoadActivityFile(Path(c.Name), cipher_);
        EXPECT_FALSE(loaded.Game);
        EXPECT_EQ(loaded.Failure, c.Failure);
        EXPECT_THAT(DescribeFailure(c.Failure, c.Name).toStdString(), HasSubstr(c.Name.toStdString()));
    }
    // Saving does not create the folder it is given; it reports the failure, even for an empty
    // game.
    EXPECT_EQ(SaveActivityFile(GameState(), Path(u"no such folder/a.qvla"_qs), cipher_), FileFailure::CannotWrite);
}

}  // namespace
