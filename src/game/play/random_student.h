#pragma once

class Game;
class RandomSource;

/// Picks one of the students signed in to the game's responders, each as likely: the keypad, or 0 when no responder
/// has a student.
[[nodiscard]] int PickRandomStudent(const Game& game, RandomSource& random);
