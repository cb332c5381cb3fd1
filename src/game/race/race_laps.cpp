// The race between two questions: each team's speed from its answers, the hazards, and the cars' run to their new
// places on the track.

#include <algorithm>

#include "game/model/asked_students.h"
#include "game/model/game.h"
#include "game/race/race_cycle.h"
#include "game/race/race_rules.h"
#include "platform/system/numbers.h"
#include "platform/system/random_source.h"

namespace {

/// A team hit by a hazard is spared from the next ones for as many questions as this, its own one counted.
constexpr int kSparedQuestions = 5;

}  // namespace

int RaceCycle::SparedFor(int team) const {
    const auto* play = std::get_if<RacePlay>(&game_.State().Play);
    return play && team >= 1 && team <= int(play->Spared.size()) ? std::max(play->Spared[team - 1], 0) : 0;
}

int RaceCycle::PickHazard() {
    const int teams = static_cast<int>(game_.State().Teams.size());
    if (CurrentIndex() < 2 || ending_ || teams == 0)
        return 0;
    RandomSource& random = services_.Random;
    if (random.Integer(1, 100) > game_.Options().HazardChance())
        return 0;
    const auto* play = std::get_if<RacePlay>(&game_.State().Play);
    const int previous = CurrentIndex() - 1;
    for (int place = 1; place <= teams; ++place) {
        const int chance = RoundHalfToEven(double(teams - place) / teams * 100);
        if (random.Integer(1, 100) >= chance)
            continue;
        std::vector<int> gathered;
        for (int t = 0; t < teams; ++t) {
            const int rank = play && t < int(play->Ranks.size()) && previous - 1 < int(play->Ranks[t].size())
                                 ? play->Ranks[t][previous - 1]
                                 : 0;
            if (rank == place)
                gathered.push_back(t + 1);
        }
        if (gathered.empty())
            return 0;
        const int team = gathered[random.Integer(1, int(gathered.size())) - 1];
        return SparedFor(team) != 0 ? 0 : team;
    }
    return 0;
}

void RaceCycle::AnimateRace(std::function<void()> after) {
    if (carsDriving_)
        return;
    carsDriving_ = true;
    const int teams = static_cast<int>(game_.State().Teams.size());
    positions_.resize(teams, 0);
    const PlayQuestion* question = game_.Current();
    const RaceScoring scoring = Scoring();
    if (scoring == RaceScoring::Performance)
        shownSpeed_ = kTopSpeed;
    std::vector<std::vector<RaceAnswer>> answers;
    for (int t = 1; t <= teams; ++t) {
        std::vector<RaceAnswer>& students = answers.emplace_back();
        // Those the question asked for the team: one who left it since, at a late sign-in, answered for it.
        const std::vector<int> keypads =
            question ? TeamKeypadsAsked(game_.State(), *question, t) : game_.State().Teams[t - 1].Keypads;
        for (int keypad : keypads) {
            const Response response = question ? question->ResponseOf(keypad) : Response{};
            students.push_back({response.Time, response.Answer > 0 && response.Answer == correct_});
        }
    }
    speeds_ = TeamSpeeds(answers, scoring, times_.Answer);
    const int hazard = PickHazard();
    hazardLoss_ = 0;
    if (hazard > 0) {
        const int kind = services_.Random.Integer(1, 3);
        hazardLoss_ = RoundHalfToEven(speeds_[hazard - 1] / double(5 - kind));
        speeds_[hazard - 1] = std::max(0, speeds_[hazard - 1] - hazardLoss_);
    }
    {
        GameEdit edit = game_.Edit(GamePart::Teams);
        std::vector<Team>& all = edit->Teams;
        auto* play = std::get_if<RacePlay>(&edit->Play);
        if (!play)
            play = &edit->Play.emplace<RacePlay>();
        // The game keeps who is spared, so that a race that comes back to play spares the team this one did.
        std::vector<int> spared(teams, 0);
        for (int t = 1; t <= teams; ++t)
            spared[t - 1] = t == hazard ? kSparedQuestions : SparedFor(t);
        for (int t = 0; t < teams; ++t) {
            speeds_[t] = std::max(speeds_[t], kLeastSpeed);
            all[t].Score += speeds_[t];
            if (spared[t] > 0)
                --spared[t];
            if (leader_ < 1 || leader_ > teams)
                leader_ = 1;
            if (last_ < 1 || last_ > teams)
                last_ = 1;
            if (all[t].Score > all[leader_ - 1].Score)
                leader_ = t + 1;
            if (all[t].Score < all[last_ - 1].Score)
                last_ = t + 1;
        }
        if (ending_ && teams > 0) {
            const int lastScore = all[last_ - 1].Score;
            for (Team& team : all)
                team.Score = CatchUp(team.Score, lastScore);
        }
        std::vector<int> scores;
        for (const Team& team : all)
            scores.push_back(team.Score);
        const std::vector<int> ranks = DenseRanks(scores);
        play->Spared = std::move(spared);
        play->Ranks.resize(teams);
        const int index = std::max(CurrentIndex(), 1);
        for (int t = 0; t < teams; ++t) {
            play->Ranks[t].resize(std::max<int>(play->Ranks[t].size(), index), 0);
            play->Ranks[t][index - 1] = ranks[t];
        }
    }
    step_.SetPaused(true);
    if (calls_.ShowQuestionFrame)
        calls_.ShowQuestionFrame(false);
    RaceRun run;
    run.HazardTeam = hazard;
    run.HazardLoss = hazardLoss_;
    const int index = std::max(CurrentIndex(), 1);
    for (int t = 0; t < teams; ++t) {
        const Team& team = game_.State().Teams[t];
        const double to = TeamTrackPosition(t + 1);
        run.Cars.push_back({.Token = team.Token,
                            .From = positions_[t],
                            .To = to,
                            .AverageMph = RoundHalfToEven(double(team.Score) / index) + 50,
                            .QuestionMph = speeds_[t] + 50});
        positions_[t] = to;
    }
    run.Caution = ending_;
    run.Laps = std::max(0, CurrentIndex() - 1);
    run.Questions = QuestionCount();
    auto goOn = [this, after = std::move(after)] {
        carsDriving_ = false;
        ending_ = false;
        if (calls_.ShowCaution)
            calls_.ShowCaution(false);
        if (calls_.ShowQuestionFrame)
            calls_.ShowQuestionFrame(true);
        after();
    };
    auto finished = [this, goOn = std::move(goOn)] {
        if (stopped_)
            return;
        // The cars have stopped, but the race decides nothing beneath a teacher's window: a close asked for meanwhile
        // ends it where the run left it, not at a next question that nobody was shown. Lost responders alone hold
        // only the clocks: the next question comes up, as after every run, and stands until they are back.
        if (holds_.Has(ClockHold::TeacherWindow)) {
            Log(u"Race: the run is over; the race goes on once the teacher's window has gone"_qs);
            afterHeldRun_ = goOn;
            return;
        }
        goOn();
    };
    if (calls_.RunRace)
        calls_.RunRace(run, std::move(finished));
    else
        finished();
}

double RaceCycle::TeamTrackPosition(int team, int index) const {
    const std::vector<Team>& teams = game_.State().Teams;
    if (team < 1 || team > int(teams.size()))
        return 0;
    double progress = 0;
    double length = 0;
    switch (EndsBy()) {
        case Victory::Distance:
            length = game_.Options().VictoryValue();
            progress = std::min<double>(double(kTopSpeed) * index, length);
            break;
        case Victory::AllQuestions:
            progress = double(kTopSpeed) * index;
            length = double(kTopSpeed) * QuestionCount();
            break;
        case Victory::TimeLimit:
            length = game_.Options().VictoryValue() * 60.0;
            progress = length - game_.Options().SecondsLeft();
            break;
    }
    int leaderScore = 0;
    for (const Team& each : teams)
        leaderScore = std::max(leaderScore, each.Score);
    return TrackPosition(teams[team - 1].Score, leaderScore, progress, length);
}
