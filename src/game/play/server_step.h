#pragma once

/// What the server's student devices are told as a game moves on, so that their screens follow it.
enum class ServerStep { NewQuestion, BeginQuestion, EndQuestion, QuestionWall, SelectImpromptuAnswer, ScoreAdjust };
