/*
 * Turns the text form of a course into a CourseSource and adds the activity texts that lie in
 * files beside it. The text is cut into key and value statements, which one Parser takes in order.
 * Much of a line's meaning comes from what stands above it: an answer goes to the latest question,
 * a student to the latest class, and a question is filed under the latest heading. Questions and
 * nodes must therefore be declared before a line refers to them. The first fault ends the parse
 * with a Failure, so no half-read course is returned.
 */
#include "database/source/course_source.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include <algorithm>
#include <map>

#include "common/areas.h"
#include "database/accounts.h"
#include "database/schema/table_definition.h"
#include "platform/system/failure.h"
#include "platform/system/files.h"
#include "platform/system/text_encoding.h"

namespace {

constexpr int kLargestId = 9'999'999;

/// One "key: value" of the text, with its continuation lines joined.
struct Statement {
    // Where the statement starts, counted from 1; a fault in a continuation line is reported under
    // this number too.
    int Line = 0;
    QString Key;
    QString Value;
};

// Blank lines do not end a statement, so an indented line after one still continues the value
// above. A semicolon marks a comment only in the first column; an indented one is read as
// continuation text.
std::vector<Statement> SplitStatements(const QString& text) {
    std::vector<Statement> statements;
    int number = 0;
    for (const QString& line : WithLf(text).split(u'\n')) {
        // Counted before any line is skipped, so that it matches the line number in an editor.
        ++number;
        const QString content = line.trimmed();
        if (content.isEmpty() || line.startsWith(u';'))
            continue;
        // A leading bar starts a new line in the value, and other text is joined with one space:
        // "One", "two" and "| three" give "One two", CR LF, "three". Before the first statement
        // there is nothing to extend, so an indented line is then read as a statement itself.
        if (line.front().isSpace() && !statements.empty()) {
            statements.back().Value +=
                content.startsWith(u'|') ? u"\r\n"_qs + content.mid(1).trimmed() : u' ' + content;
            continue;
        }
        // Word keys end at a colon, marks at a space: "## 12 Cells" gives the key "##" and the
        // value "12 Cells". Later separators stay in the value, so a question's text may contain
        // colons. The key is not trimmed, so a space before the colon makes it unknown.
        const QChar separator = content.front().isLetter() ? u':' : u' ';
        statements.push_back({number, content.section(separator, 0, 0), content.section(separator, 1).trimmed()});
    }
    return statements;
}

// Both bounds are allowed. Empty text, trailing words and numbers too large for an int fail just
// like a value out of range.
int Number(const QString& text, int low = 1, int high = kLargestId) {
    bool isNumber = false;
    const int number = text.toInt(&isNumber);
    if (!isNumber || number < low || number > high)
        throw Failure(u"\"%1\" is not a number from %2 to %3."_qs.arg(text).arg(low).arg(high));
    return number;
}

/// The text, where it fits its field; the tables would cut a longer one without a word.
QString Fitting(const QString& text, QStringView table, std::string_view field, const QString& what) {
    const TableDefinition* definition = FindTableDefinition(table);
    const auto found = std::ranges::find(definition->Fields, field, &FieldDefinition::Name);
    // A text exactly as long as the field's width passes.
    if (found != definition->Fields.end() && text.size() > found->Width)
        throw Failure(
            u"%1 \"%2\" is longer than the %3 characters that it may have."_qs.arg(what, text).arg(found->Width));
    return text;
}

QString FirstWord(const QString& text) {
    return text.section(u' ', 0, 0);
}

// Trimming allows several spaces after the first word. A lone word gives an empty text, which
// SetPicture takes as "no position" and AddSavedActivity as a missing name.
QString AfterFirstWord(const QString& text) {
    return text.section(u' ', 1).trimmed();
}

QStringList Words(const QString& text) {
    return text.split(u' ', Qt::SkipEmptyParts);
}

// Empty items are dropped, so "Smith,, Ann" gives two items, not three.
QStringList Items(const QString& text) {
    static const QRegularExpression comma(u"\\s*,\\s*"_qs);
    return text.split(comma, Qt::SkipEmptyParts);
}

// Names must match exactly, including their case. They are gathered on the way, so that the
// message can list them all when none fits.
template <class Value>
Value OneOf(const QString& word, std::initializer_list<std::pair<QStringView, Value>> choices) {
    QStringList names;
    for (const auto& [name, value] : choices) {
        if (name == word)
            return value;
        names += name.toString();
    }
    throw Failure(u"\"%1\" is not one of: %2."_qs.arg(word, names.join(u", ")));
}

QuestionType TypeNamed(const QString& name) {
    using enum QuestionType;
    return OneOf<QuestionType>(name, {{u"multiple-choice", MultipleChoice},
                                      {u"true-false", TrueFalse},
                                      {u"short-answer", ShortAnswer},
                                      {u"fill-in", FillIn},
                                      {u"extended-response", ExtendedResponse},
                                      {u"numeric-response", NumericResponse},
                                      {u"diagram", Diagram},
                                      {u"instruction", Instruction},
                                      {u"document", DbqDocument}});
}

MediaType MediaNamed(const QString& name) {
    using enum MediaType;
    return OneOf<MediaType>(name, {{u"web-page", WebPage},
                                   {u"movie", Movie},
                                   {u"sound", Sound},
                                   {u"animation", Animation},
                                   {u"picture", Picture},
                                   {u"launch-file", LaunchFile}});
}

PicturePosition PositionNamed(const QString& name) {
    using enum PicturePosition;
    return OneOf<PicturePosition>(name, {{u"above", Above}, {u"below", Below}, {u"left", Left}, {u"right", Right}});
}

AnswerShuffling ShufflingNamed(const QString& name) {
    using enum AnswerShuffling;
    return OneOf<AnswerShuffling>(name, {{u"allow", Allow}, {u"prompt", Prompt}, {u"never", Never}});
}

// Takes the statements in the order of the text through Read, then gives up the result through
// Finish. The members must change together: a new node goes into the course, `path_` and
// `childCounts_`, a new question into the course and `questionIndexes_`.
class Parser {
public:
    void Read(const QString& key, const QString& value) {
        // Checked ahead of the key, so that it covers every value, whichever method takes it.
        if (const QString outside = CharactersOutsideWindows1252(value); !outside.isEmpty())
            throw Failure(u"These characters cannot be stored: %1"_qs.arg(outside));
        if (!ReadCourseStatement(key, value) && !ReadQuestionStatement(key, value))
            throw Failure(u"\"%1\" is not a known key."_qs.arg(key));
    }

    // Moves the course out, so this must be the last call.
    CourseSource Finish() { return std::move(course_); }

private:
    // Returns false for a key it does not know, which passes the statement on to
    // ReadQuestionStatement. A key of number signs alone is a heading, and their count is its
    // depth. An empty key would pass that test too, but SplitStatements yields none, since it
    // skips blank lines and trims the rest.
    bool ReadCourseStatement(const QString& key, const QString& value) {
        if (key == u"course")
            course_.Name = value;
        else if (key == u"slot")
            course_.Slot = Number(value, 0, kCourseSlots - 1);
        else if (key == u"skills")
            course_.ThinkingSkills = Items(value);
        else if (key == u"archive")
            ArchivePictures(Words(value));
        else if (key == u"reference-table")
            AddReferenceTable(value);
        else if (key == u"tree")
            StartTree(Number(FirstWord(value), 0, 999), AfterFirstWord(value));
        else if (key.count(u'#') == key.size())
            AddNode(key.size(), Number(FirstWord(value)), AfterFirstWord(value));
        else if (key == u"question")
            StartQuestion(QuestionId(Number(FirstWord(value))), AfterFirstWord(value));
        else if (key == u"exam")
            course_.Exams.push_back({{ExamId(Number(FirstWord(value))), kDefaultUserId,
                                      Fitting(AfterFirstWord(value), u"exams", "name", u"The exam's name"_qs)}});
        else if (key == u"questions")
            AddExamQuestions(Words(value));
        else if (key == u"class")
            course_.Classes.push_back({ClassId(Number(FirstWord(value))), kDefaultUserId,
                                       Fitting(AfterFirstWord(value), u"classes", "section", u"The class's name"_qs)});
        else if (key == u"student")
            AddStudent(Items(value));
        else if (key == u"math")
            AddActivity(MathActivityId(Number(FirstWord(value))), AfterFirstWord(value));
        else if (key == u"activity")
            AddSavedActivity(ActivityTemplateId(Number(FirstWord(value), kDefaultIdRange.First, kDefaultIdRange.Last)),
                             AfterFirstWord(value));
        else
            return false;
        return true;
    }

    // These keys change the latest question, even when headings or exams stand in between. Both
    // "*" and "answer" mark an answer as correct; "-" does not.
    bool ReadQuestionStatement(const QString& key, const QString& value) {
        if (key == u"-" || key == u"*" || key == u"answer")
            AddAnswer(value, key != u"-");
        else if (key == u"type")
            Current().Type = TypeNamed(value);
        else if (key == u"passage")
            Current().Description.Text = value;
        else if (key == u"picture")
            SetPicture(value);
        else if (key == u"media")
            Current().Media = MediaNamed(value);
        else if (key == u"group")
            JoinGroup(KnownQuestion(value));
        else if (key == u"lines")
            Current().AnswerLines = Number(value, 0, 9);
        else if (key == u"shuffle")
            Current().Shuffling = ShufflingNamed(value);
        else if (key == u"calculator")
            Current().CalculatorNeeded = OneOf<bool>(value, {{u"yes", true}, {u"no", false}});
        else if (key == u"table")
            Current().ReferenceTable = ReferenceTableId(Number(value));
        else if (key == u"author")
            Current().Author = UserId(Number(value));
        else if (key == u"rating")
            Rate(Items(value));
        else if (key == u"standards")
            Classify(Words(value));
        else
            return false;
        return true;
    }

    void ArchivePictures(const QStringList& numbers) {
        for (const QString& number : numbers)
            course_.ArchivedPictures.emplace_back(Number(number));
    }

    void AddReferenceTable(const QString& value) {
        // "3 41 Elements" gives table 3, picture 41 and the text "Elements".
        const QString rest = AfterFirstWord(value);
        course_.ReferenceTables.push_back(
            {ReferenceTableId(Number(FirstWord(value))), PictureId(Number(FirstWord(rest))), AfterFirstWord(rest)});
    }

    void StartTree(int tree, const QString& name) {
        // Dropping the path of the tree before attaches the headings that follow to this root.
        path_.clear();
        Enter({.Key = {tree, kRootNode}, .Order = 1, .Text = name});
    }

    // The root sits at index 0 of `path_` and a heading of depth n at index n. With the path root,
    // 12, 15, a "##" heading cuts it to root, 12, takes 12 as its parent and is added behind it. A
    // "####" heading is refused there, as 4 exceeds the 3 entries.
    void AddNode(size_t depth, int node, const QString& text) {
        if (depth > path_.size())
            throw Failure(u"This heading has no tree or heading above it."_qs);
        path_.resize(depth);
        const StandardKey parent = path_.back();
        Enter({.Key = {parent.Tree, node}, .Parent = parent.Node, .Order = ++childCounts_[parent], .Text = text});
    }

    // Node numbers must be unique within their tree, not just under one parent. The count of 0
    // stored here also marks the node as known, which Classify relies on.
    void Enter(const StandardRow& node) {
        if (!childCounts_.emplace(node.Key, 0).second)
            throw Failure(u"Tree %1 has a node %2 already."_qs.arg(node.Key.Tree).arg(node.Key.Node));
        course_.Nodes.push_back(node);
        path_.push_back(node.Key);
    }

    void AddActivity(MathActivityId id, const QString& name) {
        // The root counts as a heading here, so an activity may stand directly below a "tree"
        // line.
        if (path_.empty())
            throw Failure(u"A math activity must be filed under a heading."_qs);
        if (std::ranges::count(course_.Activities, id, [](const SourceActivity& a) { return a.Activity.Id; }) > 0)
            throw Failure(u"There is a math activity %1 already."_qs.arg(id.Number()));
        course_.Activities.push_back({{.Id = id, .Name = name}, path_.back()});
    }

    void AddSavedActivity(ActivityTemplateId id, const QString& name) {
        if (name.isEmpty())
            throw Failure(u"A saved activity needs a name after its number."_qs);
        // Number and name must each be unique, so every earlier activity is compared on both.
        for (const SourceSavedActivity& other : course_.SavedActivities) {
            if (other.Row.Id == id)
                throw Failure(u"There is a saved activity %1 already."_qs.arg(id.Number()));
            if (other.Row.Name == name)
                throw Failure(u"There is a saved activity named \"%1\" already."_qs.arg(name));
        }
        course_.SavedActivities.push_back({.Row = {.Id = id, .Name = name, .Owner = kDefaultUserId}});
    }

    void StartQuestion(QuestionId id, const QString& text) {
        // The size before the insertion is the index that the new question gets.
        if (!questionIndexes_.emplace(id, course_.Questions.size()).second)
            throw Failure(u"There is a question %1 already."_qs.arg(id.Number()));
        SourceQuestion& question = course_.Questions.emplace_back();
        question.Content.Id = id;
        // A question starts as a group of its own, under its own number, until a "group" line
        // moves it.
        question.Content.Group = DescriptionId(id.Number());
        question.Content.Text = text;
        // A question ahead of the first tree starts without a node; a "standards" line can still
        // give it some.
        if (!path_.empty())
            question.Nodes.push_back(path_.back());
    }

    // The reference holds until the next question is added, which may move the vector's elements.
    SourceQuestion& CurrentEntry() {
        if (course_.Questions.empty())
            throw Failure(u"This line belongs under a question."_qs);
        return course_.Questions.back();
    }

    Question& Current() { return CurrentEntry().Content; }

    const Question& KnownQuestion(const QString& number) const {
        const auto found = questionIndexes_.find(QuestionId(Number(number)));
        if (found == questionIndexes_.end())
            throw Failure(u"There is no question %1 above this line."_qs.arg(number));
        return course_.Questions[found->second].Content;
    }

    void AddAnswer(const QString& text, bool correct) {
        static const QRegularExpression picture(uR"(^\[picture (\d+)\]$)"_qs);
        Question& question = Current();
        const int index = question.AnswerCount();
        if (index == kMaxAnswers)
            throw Failure(u"A question has at most five choices."_qs);
        if (correct && question.CorrectIndex)
            throw Failure(u"A question has only one correct answer."_qs);

        // The mark must be the whole text: "[picture 12]" becomes picture 12, while "see [picture
        // 12]" stays text.
        if (const QRegularExpressionMatch match = picture.match(text); match.hasMatch())
            question.Answers[index].Picture = PictureId(Number(match.captured(1)));
        else
            question.Answers[index].Text = text;
        if (correct)
            question.CorrectIndex = index;
    }

    void SetPicture(const QString& value) {
        Current().Description.Picture = PictureId(Number(FirstWord(value)));
        // Without a position the one already set stays, such as one taken over by a "group" line.
        if (const QString position = AfterFirstWord(value); !position.isEmpty())
            Current().Description.Position = PositionNamed(position);
    }

    // Copies the passage and picture as they are now; a later "passage" or "picture" line changes
    // the current question alone. Groups carry over: if 5 joined 3 and 7 then joins 5, 7 gets
    // group 3.
    void JoinGroup(const Question& member) {
        Current().Group = member.Group;
        Current().Description = member.Description;
    }

    // "level 2, skill 14" sets two values and leaves the p-value as it was. The p-value is kept
    // beside the Question, in its SourceQuestion, and so goes through CurrentEntry.
    void Rate(const QStringList& ratings) {
        for (const QString& rating : ratings) {
            const QString name = FirstWord(rating);
            const QString value = AfterFirstWord(rating);
            if (name == u"level")
                Current().Difficulty = Number(value, 0, 4);
            else if (name == u"skill")
                Current().Taxonomy = Number(value, 0, 99);
            else if (name == u"p-value")
                CurrentEntry().PValue = Number(value, 0, 100);
            else
                throw Failure(u"\"%1\" is not one of: level, skill, p-value."_qs.arg(name));
        }
    }

    // "3/120" names node 120 of tree 3; without the slash the node part is empty and fails. The
    // nodes join the one that the heading gave, and a node already there is skipped, so that the
    // question is not filed under it twice.
    void Classify(const QStringList& standards) {
        std::vector<StandardKey>& nodes = CurrentEntry().Nodes;
        for (const QString& standard : standards) {
            const StandardKey key{Number(standard.section(u'/', 0, 0), 0, 999), Number(standard.section(u'/', 1))};
            if (!childCounts_.contains(key))
                throw Failure(u"There is no node %1 above this line."_qs.arg(standard));
            if (std::ranges::find(nodes, key) == nodes.end())
                nodes.push_back(key);
        }
    }

    void AddExamQuestions(const QStringList& numbers) {
        if (course_.Exams.empty())
            throw Failure(u"This line belongs under an exam."_qs);
        // Several "questions" lines add up within one exam. The order of the text is kept, and so
        // is a number that is listed twice.
        for (const QString& number : numbers)
            course_.Exams.back().Questions.push_back(KnownQuestion(number).Id);
    }

    void AddStudent(const QStringList& names) {
        if (course_.Classes.empty())
            throw Failure(u"This line belongs under a class."_qs);
        const ClassId classId = course_.Classes.back().Id;
        // Ids run through the whole course, while responder numbers start at 1 in each class:
        // after two students in a first class, the first student of the second gets id 3 and
        // responder 1.
        const int number = static_cast<int>(course_.Students.size()) + 1;
        const int classmates = static_cast<int>(std::ranges::count(course_.Students, classId, &StudentRow::Class));
        course_.Students.push_back(
            {.Id = StudentId(number),
             .Class = classId,
             .LastName = Fitting(names.value(0), u"students", "last_name", u"The surname"_qs),
             .FirstName = Fitting(names.value(1), u"students", "first_name", u"The first name"_qs),
             .StudentNumber = QString::number(number),
             .Responder = classmates + 1});
    }

    CourseSource course_;
    std::vector<StandardKey> path_;  ///< From the root to the latest heading.
    // Has an entry for each node entered so far, with the number of its children, which is also
    // the Order of the latest child.
    std::map<StandardKey, int> childCounts_;
    // Positions in the question list rather than pointers, which would break when the vector
    // grows.
    std::map<QuestionId, size_t> questionIndexes_;
};

}  // namespace

CourseSource ParseCourseSource(const QString& text) {
    Parser parser;
    for (const Statement& statement : SplitStatements(text)) {
        try {
            parser.Read(statement.Key, statement.Value);
        } catch (const Failure& failure) {
            // The parser does not know line numbers, so they are put in front of its messages
            // here.
            throw Failure(u"Line %1: %2"_qs.arg(statement.Line).arg(MessageOf(failure)));
        }
    }
    return parser.Finish();
}

CourseSource LoadCourseSource(const QString& path) {
    // The neighbouring folders are derived from this file rather than from `path`, so naming the
    // folder or its text file gives the same result.
    const QString file = QFileInfo(path).isDir() ? QDir(path).filePath(u"course.txt"_qs) : path;
    CourseSource course = ParseCourseSource(QStringDecoder(QStringDecoder::Utf8)(ReadFileBytes(file)));
    // Just the path is set; whether the folder exists is not checked here.
    course.PictureFolder = QFileInfo(file).dir().filePath(u"pictures"_qs);
    const QDir activities(QFileInfo(file).dir().filePath(u"math"_qs));
    course.GeneratorImageFolder = activities.filePath(u"images"_qs);
    // The number in the course text is the file's name: activity 12 is read from "math/12.xml".
    // The check before reading lets the message name both the activity and the expected path.
    for (SourceActivity& activity : course.Activities) {
        const QString path = activities.filePath(QString::number(activity.Activity.Id.Number()) + u".xml"_qs);
        if (!QFileInfo::exists(path))
            throw Failure(
                u"The text of math activity %1 should be in %2."_qs.arg(activity.Activity.Id.Number()).arg(path));
        activity.Activity.Xml = QStringDecoder(QStringDecoder::Utf8)(ReadFileBytes(path));
    }
    const QDir saved(QFileInfo(file).dir().filePath(u"activities"_qs));
    // Unlike the math texts, these files are decoded as Windows-1252, not UTF-8.
    for (SourceSavedActivity& activity : course.SavedActivities) {
        activity.File = saved.filePath(QString::number(activity.Row.Id.Number()) + u".qvla"_qs);
        if (!QFileInfo::exists(activity.File))
            throw Failure(
                u"The saved activity %1 should be in %2."_qs.arg(activity.Row.Id.Number()).arg(activity.File));
        // Stored as the game program stores an activity it saves: Windows-1252 text with CR LF.
        activity.Row.Activity = WithCrLf(FromWindows1252(ReadFileBytes(activity.File)));
    }
    return course;
}

// A path that starts with ":/" lies in the Qt resources built into the program, so no course file
// on disk is needed.
CourseSource SampleCourseSource() {
    return LoadCourseSource(u":/courses/general-science"_qs);
}

CourseSource EmptyCourseSource() {
    return LoadCourseSource(u":/courses/my-questions"_qs);
}
