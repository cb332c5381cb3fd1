#include "game/model/activity_kind.h"

int GameTypeOf(ActivityKind kind) {
    return IsBoard(kind) ? 0 : 1;
}

int SubTypeOf(ActivityKind kind) {
    switch (kind) {
        case ActivityKind::TeamBoard: return 1;
        case ActivityKind::GradedBoard: return 2;
        case ActivityKind::Poll: return 0;
        case ActivityKind::Timeline:
        case ActivityKind::QuickTest: return 1;
        case ActivityKind::Race: return 3;
        case ActivityKind::Tug: return 4;
    }
    return 0;
}

std::optional<ActivityKind> KindOf(int gameType, int subType, bool quickTest) {
    if (gameType == 0) {
        if (subType == 1)
            return ActivityKind::TeamBoard;
        if (subType == 2)
            return ActivityKind::GradedBoard;
        return std::nullopt;
    }
    if (gameType != 1 && gameType != 2)
        return std::nullopt;
    switch (subType) {
        case 0: return ActivityKind::Poll;
        case 1: return quickTest ? ActivityKind::QuickTest : ActivityKind::Timeline;
        case 3: return ActivityKind::Race;
        case 4: return ActivityKind::Tug;
        default: return std::nullopt;
    }
}

int MaxTeams(ActivityKind kind) {
    return kind == ActivityKind::Tug ? 2 : 10;
}

int SessionTypeOf(ActivityKind kind) {
    switch (kind) {
        case ActivityKind::TeamBoard: return 0;
        case ActivityKind::GradedBoard: return 1;
        case ActivityKind::Poll: return 2;
        case ActivityKind::Race: return 4;
        case ActivityKind::Timeline:
        case ActivityKind::QuickTest: return 5;
        case ActivityKind::Tug: return 11;
    }
    return 0;
}
