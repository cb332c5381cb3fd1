/*
 * Checks the ways in which input becomes a responder key: keyboard codes, clicker button numbers
 * and points on a picture of a wand. Which keyboard keys count depends on what the screen allows,
 * so each translation takes a set of permissions along. The last test goes one step further, from
 * a key to the commands bound to it for several players, and follows how refusals and a closing
 * screen end the round.
 */
#include "responders/key_codes.h"

#include <gmock/gmock.h>

#include "responders/button_maps.h"
#include "responders/keyboard_players.h"

namespace {

using K = ResponderKey;

// An empty Expected means that the key is not taken on such a screen.
struct Translation {
    int VirtualKey;
    KeyboardKeys Allowed;
    std::optional<ResponderKey> Expected;
};

}  // namespace

TEST(KeyCodes, TranslatesKeyboardKeysByWhatTheScreenAllows) {
    // Key 37, the left arrow, depends on the screen: it clears a number being typed, moves left
    // where arrows are allowed, and moves left when both are. Enter and space work with nothing
    // allowed, while 65 is refused even with everything allowed.
    const KeyboardKeys none, digits{.Digits = true}, arrows{.Arrows = true}, number{.NumberEntry = true};
    const KeyboardKeys both{.Arrows = true, .NumberEntry = true};
    const std::vector<Translation> cases{
        {37, number, K::Clear},
        {37, arrows, K::Left},
        {37, both, K::Left},
        {13, none, K::Enter},
        {32, none, K::Enter},
        {101, digits, K::Key5},
        {48, digits, K::Key0},
        {96, number, K::Key0},
        {57, digits, K::Key9},
        {49, none, std::nullopt},
        {190, number, K::Point},
        {220, number, K::Slash},
        {189, number, K::Minus},
        {189, digits, std::nullopt},
        {8, number, K::Clear},
        {40, arrows, K::Down},
        {65, {true, true, true}, std::nullopt},
    };
    for (const Translation& c : cases)
        EXPECT_EQ(TranslateKeyboardKey(c.VirtualKey, c.Allowed), c.Expected) << "key " << c.VirtualKey;
}

TEST(KeyCodes, DigitsLabelsAndClickerButtons) {
    for (int digit = 0; digit <= 9; ++digit)
        EXPECT_EQ(KeyDigit(*DigitKey(digit)), digit);
    EXPECT_EQ(DigitKey(10), std::nullopt);
    EXPECT_EQ(KeyDigit(K::Clear), -1);

    // The label belongs to the device, not to the key: the same key 5 reads as a star on the mini
    // wand and as 5 on the large one.
    EXPECT_EQ(KeyLabel(K::Key5, ResponderKind::MiniWand), u"*");
    EXPECT_EQ(KeyLabel(K::Key5, ResponderKind::LargeWand), u"5");
    EXPECT_EQ(KeyLabel(K::Key6, ResponderKind::MiniWand), u"6");
    EXPECT_EQ(KeyLabel(K::Key0, ResponderKind::Clicker), u"0");
    EXPECT_EQ(KeyLabel(K::Question, ResponderKind::LargeWand), u"?");
    EXPECT_EQ(KeyLabel(K::Up, ResponderKind::LargeWand), QString());

    // Buttons 1 to 6 are digits, and button 0 is the right arrow, not a digit. A number outside
    // the table, such as 12, gives Unknown instead of failing.
    const std::vector<std::pair<int, ResponderKey>> buttons{
        {1, K::Key1}, {4, K::Key4},   {6, K::Key6},  {7, K::Question}, {8, K::Up},
        {9, K::Down}, {10, K::Enter}, {11, K::Left}, {0, K::Right},    {12, K::Unknown}};
    for (const auto& [button, key] : buttons)
        EXPECT_EQ(ClickerButtonKey(button), key) << "button " << button;
}

TEST(ButtonMaps, TheFirstButtonHoldingThePointWins) {
    EXPECT_EQ(HitTest(LargeWandButtons(), 58, 263).Key, K::Up);
    EXPECT_EQ(HitTest(LargeWandButtons(), 70, 280).Key, K::Enter);
    EXPECT_EQ(HitTest(LargeWandButtons(), 5, 5).Key, K::NoButton);
    EXPECT_EQ(HitTest(MiniWandButtons(), 0, 0).Key, K::Unknown);  // the mini wand's empty corner button
    // The left edge belongs to the button: x = 27 hits and x = 26 misses. A miss gives NoButton,
    // which differs from Unknown, a button that was hit but has no key.
    EXPECT_EQ(HitTest(MiniWandButtons(), 27, 124).Key, K::Key1);
    EXPECT_EQ(HitTest(MiniWandButtons(), 26, 124).Key, K::NoButton);
    EXPECT_EQ(HitTest(ServerResponderButtons(), 60, 300).Key, K::True);
    EXPECT_EQ(HitTest(ServerResponderButtons(), 240, 370).Key, K::E);
}

TEST(ButtonMaps, EveryButtonLiesInsideItsPicture) {
    const auto inside = [](std::span<const WandButton> buttons, int width, int height) {
        for (const WandButton& b : buttons)
            EXPECT_TRUE(b.Left >= 0 && b.Top >= 0 && b.Right < width && b.Bottom < height) << int(b.Key);
    };
    inside(LargeWandButtons(), kLargeWandWidth, kLargeWandHeight);
    inside(MiniWandButtons(), kMiniWandWidth, kMiniWandHeight);
    inside(ServerResponderButtons(), kServerResponderWidth, kServerResponderHeight);
}

// A key bound twice plays its bindings as the screen asks: the tug of war's until one acts, the board's every one; a
// screen that closes on a binding takes no more of them.
TEST(KeyboardPlayers, TakesAKeyForItsBindingsAsTheScreenAsks) {
    // An empty firstRefuses means that the first player's binding acts; any other text is its
    // reason for refusing. The second binding always acts.
    struct Case {
        KeyboardPlayers::Bound bound;
        QString firstRefuses;
        bool closesOnFirst;
        QStringList played;
        PressOutcome outcome;
    };
    using enum KeyboardPlayers::Bound;
    const Case cases[] = {
        {UntilOneActs, {}, false, {u"a"_qs}, PressOutcome::Acted},
        {UntilOneActs, u"not now"_qs, false, {u"a"_qs, u"b"_qs}, PressOutcome::Acted},
        {EachBinding, {}, false, {u"a"_qs, u"b"_qs}, PressOutcome::Acted},
        {EachBinding, {}, true, {u"a"_qs}, PressOutcome::Acted},
        {UntilOneActs, u"not now"_qs, true, {u"a"_qs}, PressOutcome::Refused},
    };
    // Both players share the left arrow. In the second case a refuses, so b is tried and the press
    // counts as acted. In the last one a refuses and closes the screen, so b is never asked and
    // the refusal stands.
    for (const Case& c : cases) {
        KeyboardPlayers keys(KeyboardEveryKey, c.bound);
        keys.Bind(VirtualKeys::LeftArrow, 1, u"a"_qs);
        keys.Bind(VirtualKeys::LeftArrow, 2, u"b"_qs);
        QStringList played;
        bool open = true;
        const PressResult result = keys.Take(
            VirtualKeys::LeftArrow,
            [&](const KeyboardPlayers::Binding& binding) {
                played << binding.Command;
                // Closes after the first binding has been played, so Take has to ask again whether
                // the screen is open before it goes on to the next.
                open = !(c.closesOnFirst && played.size() == 1);
                return binding.Player == 1 ? c.firstRefuses : QString();
            },
            [&open] { return open; });
        EXPECT_EQ(played, c.played) << static_cast<int>(c.bound) << c.closesOnFirst;
        EXPECT_EQ(result.Outcome(), c.outcome);
        if (result.IsRefused()) {
            EXPECT_EQ(result.Reason(), c.firstRefuses);
        }
    }
    // Nothing is bound here, and the callback would accept anything, so the reason must come from
    // Take itself.
    const KeyboardPlayers keys;
    EXPECT_EQ(keys.Take(
                      VirtualKeys::Space, [](const auto&) { return QString(); }, [] { return true; })
                  .Reason(),
              u"a key of the keyboard that the game does not use");
}
