/*
 * Decodes key and signature from hexadecimal and has libsodium check the detached signature over
 * the raw data; any step that fails counts as not signed.
 */
#include "platform/system/signatures.h"

#include <sodium.h>

bool IsSignedBy(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey) {
    if (sodium_init() < 0)
        return false;
    const QByteArray key = QByteArray::fromHex(publicKey.trimmed());
    const QByteArray sign = QByteArray::fromHex(signature.trimmed());
    // libsodium reads 32 bytes of key and 64 of signature from bare pointers, so a shorter array
    // would be read past its end.
    if (key.size() != crypto_sign_PUBLICKEYBYTES || sign.size() != crypto_sign_BYTES)
        return false;
    return crypto_sign_verify_detached(reinterpret_cast<const unsigned char*>(sign.constData()),
                                       reinterpret_cast<const unsigned char*>(data.constData()),
                                       static_cast<unsigned long long>(data.size()),
                                       reinterpret_cast<const unsigned char*>(key.constData())) == 0;
}
