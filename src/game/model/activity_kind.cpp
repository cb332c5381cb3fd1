#include "game/model/activity_kind.h"

#include <array>

namespace {

/// What follows from each kind, in one place: its stored sub type (under game type 0 for a board, 1 for a sequence),
/// its session type, its most teams and its names.
struct KindFacts {
    ActivityKind Kind;
    int SubType;
    int SessionType;
    int MostTeams;
    const char16_t* Name;
    const char16_t* Results;
};

constexpr std::array kKinds{
    KindFacts{ActivityKind::TeamBoard, 1, 0, 10, u"Team board game", u"The game's results"},
    KindFacts{ActivityKind::GradedBoard, 2, 1, 10, u"Graded board game", u"The game's results"},
    KindFacts{ActivityKind::Poll, 0, 2, 10, u"Poll", u"The poll's results"},
    KindFacts{ActivityKind::Timeline, 1, 5, 10, u"Timeline test", u"The test's results"},
    KindFacts{ActivityKind::QuickTest, 1, 5, 10, u"Quick test", u"The test's results"},
    KindFacts{ActivityKind::Race, 3, 4, 10, u"Race", u"The race's results"},
    KindFacts{ActivityKind::Tug, 4, 11, 2, u"Tug of war", u"The tug of war's results"},
};

const KindFacts& FactsOf(ActivityKind kind) {
    for (const KindFacts& facts : kKinds)
        if (facts.Kind == kind)
            return facts;
    return kKinds.front();
}

}  // namespace

int GameTypeOf(ActivityKind kind) {
    return IsBoard(kind) ? 0 : 1;
}

int SubTypeOf(ActivityKind kind) {
    return FactsOf(kind).SubType;
}

std::optional<ActivityKind> KindOf(int gameType, int subType, bool quickTest) {
    // A sequence being made or edited (type 2) is a sequence too; a quick test is a timeline test with its flag.
    const int type = gameType == 2 ? 1 : gameType;
    for (const KindFacts& facts : kKinds) {
        if (GameTypeOf(facts.Kind) != type || facts.SubType != subType)
            continue;
        if (facts.Kind == ActivityKind::Timeline || facts.Kind == ActivityKind::QuickTest) {
            if ((facts.Kind == ActivityKind::QuickTest) == quickTest)
                return facts.Kind;
            continue;
        }
        return facts.Kind;
    }
    return std::nullopt;
}

int MaxTeams(ActivityKind kind) {
    return FactsOf(kind).MostTeams;
}

int SessionTypeOf(ActivityKind kind) {
    return FactsOf(kind).SessionType;
}

QString KindName(ActivityKind kind) {
    return QString::fromUtf16(FactsOf(kind).Name);
}

QString ResultsName(ActivityKind kind) {
    return QString::fromUtf16(FactsOf(kind).Results);
}
