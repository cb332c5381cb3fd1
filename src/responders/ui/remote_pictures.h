#pragma once

#include <QPixmap>
#include <QRect>

#include <array>
#include <optional>

#include "responders/button_maps.h"
#include "responders/key_codes.h"

/// The pictures of the remotes, painted from their button tables so that a click lands where a key is drawn.
namespace RemotePictures {

/// The large or the mini wand, the teacher's or a student's, with one key lit.
[[nodiscard]] QPixmap Wand(bool mini, bool teacher, std::optional<ResponderKey> lit = {});
/// The server's responder.
[[nodiscard]] QPixmap ServerResponder(std::optional<ResponderKey> lit = {});

/// The clicker's twelve keys, over the picture's own area (in pixels of the control).
struct ClickerKey {
    QRect Area;
    QString Caption;
    int Button = 0;
};
[[nodiscard]] const std::array<ClickerKey, 12>& ClickerKeys();
inline constexpr int kClickerWidth = 175, kClickerHeight = 427;
/// The clicker, drawn from its top edge at `top` of the control.
[[nodiscard]] QPixmap Clicker(std::optional<int> litIndex = {});

/// The caption printed on a key of a picture.
[[nodiscard]] QString KeyCaption(ResponderKey key, bool mini);

/// One key of a remote of `kind`, as it is printed on that remote, for a caption that tells what the key does there;
/// lit when highlighted. H-ITT remotes show their letter and number; every other kind shows the wand's caption.
inline constexpr int kKeyPictureSize = 28;
[[nodiscard]] QPixmap KeyPicture(ResponderKey key, ResponderKind kind, bool highlighted);

}  // namespace RemotePictures
