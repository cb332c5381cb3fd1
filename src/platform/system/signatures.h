#pragma once

#include <QByteArray>

/// Whether `signature` is an Ed25519 signature of `data` by the holder of `publicKey`. Key and signature are given in
/// hexadecimal, as a setting and a signature file hold them; blanks and line ends around them are ignored. False
/// for a key or signature of the wrong form.
[[nodiscard]] bool IsSignedBy(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey);
