#include <algorithm>

#include "responders/key_codes.h"
#include "responders/server/activity_screens.h"

// The teacher's device: his menu of the question's steps, the board's score adjustment, a panel of the game's and the
// boxes that he answers from it.

namespace {

using Kind = ServerActivity::Kind;
using K = ResponderKey;

struct Choice {
    QString Caption;
    ResponderKey Key;
    /// Whether the game would take the key now; an entry not offered keeps its place and letter on the menu.
    bool Offered = true;
    /// Why the game refuses the key of an entry that belongs to this moment, in its own words; empty where it takes
    /// it, gives no reason, or the entry is not of this moment, whose key may mean something else now.
    QString Refusal;
};

/// What follows the caption of a menu entry that the game would not take now.
const QString kNotNow = u" (not now)"_qs;

/// How many entries a page of the teacher's menu holds: one for each letter a to e.
constexpr std::size_t kMenuPageSize = 5;
/// The prompt of a page of such a menu that has a page after it, and of its last page.
const QString kMoreChoices = u"Make your selection (Red: more):"_qs;
const QString kChoicesBefore = u"Make your selection (Green: back):"_qs;
/// The prompt of the second page while the first offers nothing now, so that Green is not offered.
const QString kSecondPageAlone = u"Make your selection (page 2):"_qs;

/// The menu of the teacher's device for a question's steps, whole: each entry has its place, and so its page and
/// letter, for the whole game; `Offered` says whether the entry belongs to this moment. An entry not of the moment
/// keeps its place, so that no letter moves with the moment or the options.
std::vector<Choice> EveryMenuChoice(ActivityState state, const ServerActivity& a) {
    const bool over = a.Over && state != ActivityState::Statistics;
    const bool ahead = !over && state == ActivityState::QuestionAhead;
    const bool open = !over && state == ActivityState::QuestionOpen;
    const bool ended = !over && state == ActivityState::QuestionEnded;
    // The statistics menu is the same in every game and mode, the way back first, so that each window keeps its letter
    // from the poll's questions to its end.
    if (state == ActivityState::Statistics)
        return {{u"Go back"_qs, K::Clear},
                {u"Grade Distribution"_qs, K::Key1},
                {u"Question Statistics"_qs, K::Key2},
                {u"Student Statistics"_qs, K::Key3}};
    if (a.Activity == Kind::Poll) {
        // Eight entries: the question's steps on the first page, the options and the slides on the second.
        return {{u"Continue"_qs, K::Key1, !over},
                {u"End Question"_qs, K::Key2, !over},
                {u"Show Unanswered"_qs, K::Minus, open},
                {u"Show Correct"_qs, K::Enter, ended},
                {u"Show Statistics"_qs, K::Down, ended},
                {u"Options"_qs, K::Question},
                {u"Next Slide"_qs, K::Right, !over && a.SlidesShown},
                {u"Previous Slide"_qs, K::Left, !over && a.SlidesShown}};
    }
    if (!over && !ahead && !open && !ended)
        return {{u"Go Back"_qs, K::Left},
                {u"Play Game"_qs, K::Right},
                {u"Assign Random Tokens"_qs, K::Key2},
                {u"Change Token Set"_qs, K::Down}};
    // The first entry is the question's next step, named as the class's screen names it: before answering the
    // choices or the answers are let in; while open, on the board once a team has buzzed in, it judges that no
    // guess came or checks the answer given; once ended the correct answer is shown, unless the game has none to
    // show by Enter now, as while a tug of war's answering is paused, when the advance goes on.
    Choice step{u"Continue"_qs, K::Right, !over || a.AdvancesWhileOver};
    if (ahead)
        step.Caption = a.FreeResponse                     ? u"Continue"_qs
                       : !a.QuestionStatus.ShowsAnswers() ? u"Show Answer Choices"_qs
                                                          : u"Allow Student Responses"_qs;
    else if (open)
        step.Caption = a.AdvanceCaption.isEmpty() ? u"End Question"_qs : a.AdvanceCaption;
    else if (ended && !a.FreeResponse && !a.QuestionStatus.MarksCorrect() &&
             (!a.TeacherTakes || a.TeacherTakes(K::Enter)))
        step = {u"Show Correct Answer"_qs, K::Enter};
    const bool board = a.Activity == Kind::Board;
    if (a.Activity == Kind::Timeline) {
        // The test's own entries while it runs: its options and its help.
        if (open)
            step = {u"Continue"_qs, K::Right, false};
        return {step,
                {open ? u"Test Options"_qs : u"Options"_qs, K::Question},
                {u"Save and Quit"_qs, K::UpperLeft, ahead || open},
                {u"Help"_qs, K::LowerRight, open},
                {u"Show Next Statistics"_qs, K::Down, ended}};
    }
    // The board is left from the teacher's device as from its close button, at any stage; the race and the tug of
    // war before a question opens, and the tug of war from its end too.
    std::vector<Choice> choices{step,
                                {ended ? u"Show Next Statistics"_qs : u"Show Statistics"_qs, K::Down, open || ended},
                                {u"Show Unanswered"_qs, K::Minus, open},
                                {u"Options"_qs, K::Question},
                                {u"Save and Quit"_qs, a.Activity == Kind::Race ? K::UpperRight : K::UpperLeft,
                                 board || ahead || (over && a.QuitsWhileOver)}};
    // Once the board is used up the teacher may still correct the teams' scores, which the board's wall offers
    // between questions.
    if (board && a.TeamCount > 0)
        choices.push_back({u"Adjust Scores"_qs, K::Key1, over});
    return choices;
}

/// The menu of the teacher's device: what the game would refuse now, or read as something else, is not offered, but
/// keeps its place, so that each entry has the same letter at every moment of the game; an entry of the moment that
/// the game refuses carries the game's reason. The statistics menu's keys go to the statistics window, not to the game.
std::vector<Choice> MenuChoices(ActivityState state, const ServerActivity& a) {
    std::vector<Choice> choices = EveryMenuChoice(state, a);
    if (a.TeacherTakes && state != ActivityState::Statistics) {
        for (Choice& choice : choices) {
            if (!choice.Offered || a.TeacherTakes(choice.Key))
                continue;
            choice.Offered = false;
            if (a.TeacherRefusal)
                choice.Refusal = a.TeacherRefusal(choice.Key);
        }
    }
    return choices;
}

/// Why the game takes none of `choices` now: the one reason that it gives for every entry that it refuses, as "the cars
/// are running"; where it gives several, or none, the device's own words.
QString OneReasonOf(const std::vector<Choice>& choices) {
    QString reason;
    for (const Choice& choice : choices) {
        if (choice.Refusal.isEmpty())
            continue;
        if (!reason.isEmpty() && choice.Refusal != reason)
            return u"the game takes no choice just now"_qs;
        reason = choice.Refusal;
    }
    return reason.isEmpty() ? u"the game takes no choice just now"_qs : reason;
}

/// The teacher's screen while he corrects the board's scores: the keys of a team's number, of a score and of the way
/// out, and Enter alone keeps the score typed.
XmlElement ScoreAdjustScreen(ServerResponder& r, const ServerActivity& a) {
    r.ClearResponseMaps();
    r.AddResponseMap(u"c"_qs, K::Clear);
    for (int digit = 0; digit <= 9; ++digit)
        r.AddResponseMap(QString::number(digit), *DigitKey(digit));
    // What the teacher types is one entry: a team's number or a score, or c. Read a character at a time, a point or a
    // letter would be dropped or read as a digit and the rest taken, so that "12.5" made 125.
    const bool choosingTeam = a.Adjusting == ServerActivity::ScoreAdjust::ChoosingTeam;
    r.RefuseTextBy([choosingTeam](const QString& typed) {
        const QString text = typed.trimmed();
        if (text.compare(u"c"_qs, Qt::CaseInsensitive) == 0)
            return QString();
        if (choosingTeam)
            return text.size() == 1 && text[0].isDigit()
                       ? QString()
                       : u"a team is chosen by one digit, its number (0 for team 10), or c to stop"_qs;
        const bool score =
            !text.isEmpty() && std::ranges::all_of(text, [](QChar c) { return c.isDigit() || c == u'-'; });
        return score ? QString()
                     : u"a score is a whole number, typed in digits with a - for a negative one, or c to leave it"_qs;
    });
    if (choosingTeam)
        return ActivityDocument::Prompt(
            u"Type the number of the team whose score you wish to adjust (1 to %1) and then press Enter.\r\n"
            u"Type c and then press Enter to stop adjusting scores."_qs.arg(
                a.TeamCount == 10 ? u"9, 0 for 10"_qs : QString::number(a.TeamCount)));
    r.AddResponseMap(u"-"_qs, K::Minus);
    // Enter alone stores the text shown, which the board takes only as a score.
    if (a.AdjustTextIsScore)
        r.AddResponseMap({}, K::Enter);
    return ActivityDocument::Prompt(
        u"Team %1's score: %2\r\nType the new score and then press Enter; a - after it makes it negative.\r\n%3"_qs
            .arg(a.AdjustTeam)
            .arg(a.AdjustText, a.AdjustTextIsScore
                                   ? u"Press Enter alone to keep the score shown, or type c and then press Enter to "
                                     u"leave the score as it was."_qs
                                   : u"Type c and then press Enter to leave the score as it was."_qs));
}

}  // namespace

XmlElement ActivityScreens::TeacherScreen(ServerResponder& r, const ServerActivity& activity) {
    using namespace ActivityDocument;
    const ActivityState state = link_.State();
    if (state == ActivityState::Modal)
        return ModalScreen();
    // While the class logs in and waits, before any token or question, the device only steps the teacher through the
    // set-up's pages.
    if (state == ActivityState::RollCall || state == ActivityState::Prompt || state == ActivityState::Waiting) {
        r.ClearResponseMaps();
        // A way the page shown would refuse, as back from the first page, is left out with its key; the device is
        // drawn again as the page comes to take it.
        const auto takes = [&activity](ResponderKey key) {
            return !activity.TeacherTakes || activity.TeacherTakes(key);
        };
        if (activity.TeacherTakes)
            teacherOffers_ = {activity.TeacherTakes, {{K::Left, takes(K::Left)}, {K::Right, takes(K::Right)}}};
        QString welcome = u"Welcome to the Quovlet!"_qs;
        // A way left out that is typed anyway is answered with the page's reason, as any refusal is.
        const auto refuse = [&r, &activity](const QString& typed, ResponderKey key) {
            if (const QString why = activity.TeacherRefusal ? activity.TeacherRefusal(key) : QString(); !why.isEmpty())
                r.AddRefusedResponse(typed, why);
        };
        if (takes(K::Left)) {
            r.AddResponseMap(u"t"_qs, K::Left);
            welcome += u"\r\nPress Green to go back"_qs;
        } else {
            refuse(u"t"_qs, K::Left);
        }
        if (takes(K::Right)) {
            r.AddResponseMap(u"f"_qs, K::Right);
            welcome += u"\r\nPress Red to go forward"_qs;
        } else {
            refuse(u"f"_qs, K::Right);
        }
        if (!activity.TeacherNote.isEmpty())
            welcome += u"\r\n"_qs + activity.TeacherNote;
        return Prompt(welcome);
    }
    if ((activity.Over || state == ActivityState::QuestionWall) &&
        activity.Adjusting != ServerActivity::ScoreAdjust::None)
        return ScoreAdjustScreen(r, activity);
    // A panel of the game's that takes his keys stands in place of the menu, whose keys it would read otherwise; so
    // at the game's end too, where the teacher may still open one from the game's menu.
    if (const std::optional<DevicePanel> panel = activity.TeacherPanel ? activity.TeacherPanel() : std::nullopt) {
        r.ClearResponseMaps();
        for (const DevicePanel::Entry& entry : panel->Keys)
            r.AddResponseMap(entry.Typed, entry.Key);
        // Its keys are all it takes, so each character typed is one of them, not the first alone.
        r.KeepResponseMaps();
        return Prompt(panel->Text);
    }
    // A statistics window over the end still has its own menu.
    if (activity.Over && state != ActivityState::Statistics)
        return TeacherMenu(r, activity);
    if (state == ActivityState::QuestionWall) {
        r.ClearResponseMaps();
        const QString letters = u"abcde"_qs;
        for (int i = 0; i < 5; ++i) {
            r.AddResponseMap(letters.mid(i, 1), static_cast<ResponderKey>(static_cast<int>(K::CategoryA) + i));
            r.AddResponseMap(QString::number(i + 1), static_cast<ResponderKey>(static_cast<int>(K::PointValue1) + i));
        }
        QString prompt =
            u"Press A-E and then press Enter to select the category, then press 1-5 and then press "
            u"Enter to select the point value and start the question"_qs;
        // Between questions the teams' scores may be corrected, as at the desk.
        if (activity.Activity == Kind::Board && activity.TeamCount > 0) {
            r.AddResponseMap(u"s"_qs, K::Key1);
            prompt += u"\r\nType s and then press Enter to adjust the teams' scores"_qs;
        }
        // And the board may be left, as by its close button.
        if (activity.Activity == Kind::Board) {
            r.AddResponseMap(u"q"_qs, K::UpperLeft);
            prompt += u"\r\nType q and then press Enter to save and quit"_qs;
        }
        // A category and its point value are typed in one go as often as one at a time: every character is read as
        // the wall's key, where the remote's table would read a point value's digit as a key of the board's own, and
        // a text of several with one that the wall has no key for is refused whole. A key typed alone, as ? for the
        // teacher's menu, is the remote's as ever.
        r.KeepResponseMaps();
        QString keys = letters + u"12345"_qs;
        if (activity.Activity == Kind::Board)
            keys += activity.TeamCount > 0 ? u"sq"_qs : u"q"_qs;
        r.RefuseTextBy([keys](const QString& text) {
            return text.size() == 1 ||
                           std::ranges::all_of(text, [&keys](QChar c) { return keys.contains(c, Qt::CaseInsensitive); })
                       ? QString()
                       : u"the wall takes a category's letter, a to e, and a point value, 1 to 5"_qs;
        });
        return Prompt(prompt);
    }
    if (state == ActivityState::ImpromptuAnswer) {
        // The answer is typed as a student's is, a to e or 1 to 5: no letter of the menu shown before stands for
        // one of its entries any more. One answer is one character: of a text of several, the rest would go as keys
        // to whatever the first answer led to.
        r.ClearResponseMaps();
        r.RefuseTextBy([](const QString& text) {
            return text.trimmed().size() <= 1 ? QString() : u"type the one correct answer, and then press Enter"_qs;
        });
        if (!activity.FreeResponseShown)
            return Prompt(u"Select the correct answer to the question."_qs);
        // An answer the class could not choose is judged by Yes or No, which the device has no keys for: it names
        // the letters that stand for them, as a box of his does.
        r.AddResponseMap(u"a"_qs, K::Key1);
        r.AddResponseMap(u"b"_qs, K::Key2);
        return ActivityDocument::Menu(
            {u"Yes"_qs, u"No"_qs},
            u"Press Yes or No to determine if the student should get points for the answer given"_qs);
    }
    return TeacherMenu(r, activity);
}

XmlElement ActivityScreens::TeacherMenu(ServerResponder& r, const ServerActivity& activity) {
    r.ClearResponseMaps();
    // One letter chooses one entry. Of a text of several, as a letter typed twice, the first would choose and the rest
    // be read as the remote's keys by whatever that choice opened, as its box's Yes: the text is refused whole.
    r.RefuseTextBy([](const QString& text) {
        return text.trimmed().size() <= 1 ? QString() : u"type one letter for one choice, and then press Enter"_qs;
    });
    const std::vector<Choice> choices = MenuChoices(link_.State(), activity);
    // The game's answer for each key of the menu, and for Enter, which may name its first entry, is watched, so that
    // his device follows the game's moment as it passes by the clock.
    if (activity.TeacherTakes && link_.State() != ActivityState::Statistics) {
        teacherOffers_.Takes = activity.TeacherTakes;
        std::vector<Choice> watched = EveryMenuChoice(link_.State(), activity);
        watched.push_back({{}, K::Enter});
        // A key watched before, as by the set-up's welcome, is read afresh: the menu is built from the game as it is.
        for (const Choice& choice : watched) {
            const bool taken = activity.TeacherTakes(choice.Key);
            const auto known =
                std::ranges::find(teacherOffers_.Keys, choice.Key, &std::pair<ResponderKey, bool>::first);
            if (known == teacherOffers_.Keys.end())
                teacherOffers_.Keys.emplace_back(choice.Key, taken);
            else
                known->second = taken;
        }
    }
    const std::size_t pages = std::max<std::size_t>(1, (choices.size() + kMenuPageSize - 1) / kMenuPageSize);
    const auto offersAny = [&choices](std::size_t page) {
        const auto first = choices.begin() + static_cast<std::ptrdiff_t>(page * kMenuPageSize);
        const auto last =
            choices.begin() + static_cast<std::ptrdiff_t>(std::min(choices.size(), (page + 1) * kMenuPageSize));
        return std::any_of(first, last, [](const Choice& choice) { return choice.Offered; });
    };
    // The page the teacher turned to stays; one that offers nothing now gives way to one that offers something, so
    // that the end of a game, whose options may stand on another page, never shows a page of nothing.
    menuPage_ = std::min(menuPage_, pages - 1);
    if (!offersAny(menuPage_)) {
        for (std::size_t page = 0; page < pages; ++page) {
            if (offersAny(page)) {
                menuPage_ = page;
                break;
            }
        }
    }
    QStringList captions;
    bool anyOffered = false;
    const QString letters = u"abcde"_qs;
    for (std::size_t i = menuPage_ * kMenuPageSize; i < std::min(choices.size(), (menuPage_ + 1) * kMenuPageSize);
         ++i) {
        const Choice& choice = choices[i];
        const QString letter = letters.mid(captions.size(), 1);
        if (choice.Offered) {
            r.AddResponseMap(letter, choice.Key);
            captions << choice.Caption;
            anyOffered = true;
        } else {
            // Its letter is kept for it and says why it does nothing now, so that the teacher's habit never picks
            // the entry after it: in the game's own words where the game gives them, as "it does nothing while the
            // teams buzz in".
            r.AddRefusedResponse(letter, choice.Refusal.isEmpty()
                                             ? u"%1 is for %2, which the game does not take at this moment"_qs.arg(
                                                   letter, choice.Caption)
                                             : u"%1 is for %2, which the game does not take now: %3"_qs.arg(
                                                   letter, choice.Caption, choice.Refusal));
            captions << choice.Caption + kNotNow;
        }
    }
    // While the game takes none of the teacher's keys, as while a race's cars run, he is asked to wait, not shown a
    // menu of nothing: for the game's reason, where it gives one reason for every entry it refuses.
    if (!anyOffered)
        return ActivityDocument::Prompt(u"Please wait: %1."_qs.arg(OneReasonOf(choices)));
    if (pages == 1)
        return ActivityDocument::Menu(captions);
    // A menu longer than the device's letters turns its pages with Red and Green, which then stand for nothing else.
    // The prompt says where the other page is while that page offers something now: one that offers nothing is not
    // turned to, and the prompt does not point to it.
    const bool later = menuPage_ + 1 < pages && offersAny(menuPage_ + 1);
    const bool earlier = menuPage_ > 0 && offersAny(menuPage_ - 1);
    const QString offersNothing = u"the other page of your choices offers nothing now"_qs;
    if (later)
        r.AddResponseMap(u"f"_qs, kNextMenuPage);
    else
        r.AddRefusedResponse(u"f"_qs,
                             menuPage_ + 1 < pages ? offersNothing : u"this is the last page of your choices"_qs);
    if (earlier)
        r.AddResponseMap(u"t"_qs, kPreviousMenuPage);
    else
        r.AddRefusedResponse(u"t"_qs, menuPage_ > 0 ? offersNothing : u"this is the first page of your choices"_qs);
    if (later || earlier || menuPage_ > 0)
        return ActivityDocument::Menu(captions, later ? kMoreChoices : earlier ? kChoicesBefore : kSecondPageAlone);
    return ActivityDocument::Menu(captions);
}

bool ActivityScreens::TakeTeacherOffersChange() {
    if (!teacherOffers_.Takes)
        return false;
    bool changed = false;
    for (auto& [key, taken] : teacherOffers_.Keys) {
        const bool now = teacherOffers_.Takes(key);
        changed = changed || now != taken;
        taken = now;
    }
    return changed;
}

XmlElement ActivityScreens::ModalScreen() const {
    QString prompt = u"Make your selection\r\n"_qs;
    const std::optional<DeviceChoices> offered = modalChoices_ ? modalChoices_() : std::nullopt;
    if (offered && offered->TakesText) {
        // A box that asks for text: its prompt, what it holds, and how to fill and answer it.
        QString screen = offered->Text + u"\r\n"_qs;
        screen +=
            offered->Entered.isEmpty() ? u"(nothing typed yet)\r\n"_qs : u"Typed: "_qs + offered->Entered + u"\r\n"_qs;
        if (!offered->Refusal.isEmpty())
            screen += offered->Refusal + u"\r\n"_qs;
        QStringList answers;
        for (const DeviceChoices::Choice& choice : offered->Choices)
            answers << choice.Typed + u" = "_qs + choice.Caption;
        screen += u"Type the text and then press Enter; then "_qs + answers.join(u", "_qs) + u", and press Enter"_qs;
        return ActivityDocument::Prompt(screen);
    }
    if (offered && !offered->Text.isEmpty())
        prompt += offered->Text + u"\r\n"_qs;
    if (!offered || offered->Choices.empty())
        return ActivityDocument::Prompt(
            prompt + u"Type the number of a choice, or up or dwn to move and ent to choose, and then press Enter"_qs);
    // The choice that Enter takes is marked, so that up and dwn can be followed on the device; a choice with a key of
    // its own says what to type for it.
    bool typed = false;
    for (std::size_t i = 0; i < offered->Choices.size(); ++i) {
        const DeviceChoices::Choice& choice = offered->Choices[i];
        prompt += static_cast<int>(i) == offered->Highlighted ? u"> "_qs : u"   "_qs;
        if (!choice.Typed.isEmpty())
            prompt += choice.Typed + u" = "_qs;
        prompt += choice.Caption + u"\r\n"_qs;
        typed = typed || !choice.Typed.isEmpty();
    }
    // With no choice marked and one to type for each, there is nothing to move through.
    const bool allTyped = std::ranges::none_of(offered->Choices, [](const auto& c) { return c.Typed.isEmpty(); });
    if (typed && allTyped && offered->Highlighted < 0)
        prompt += u"Type what stands before a choice, and then press Enter"_qs;
    else
        prompt += typed ? u"Type what stands before a choice, or up or dwn to move to one and ent to take it, and then "
                          u"press Enter"_qs
                        : u"Type up or dwn to move to a choice and ent to take it, and then press Enter"_qs;
    return ActivityDocument::Prompt(prompt);
}
