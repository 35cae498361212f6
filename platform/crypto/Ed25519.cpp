/*
 * Signs messages, derives public keys and checks signatures on raw byte strings through OpenSSL's
 * EVP interface. Signing and derivation both turn the seed into a key object with PrivateKey,
 * while checking builds its key from the public bytes alone. Keys and contexts are held in
 * unique_ptrs, so early returns free them. The first two report failure as an Error, checking only
 * as false.
 */
#include "platform/crypto/Ed25519.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <memory>

namespace engine::crypto {

namespace {

struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct DigestDeleter {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using Digest = std::unique_ptr<EVP_MD_CTX, DigestDeleter>;

const unsigned char* Ed25519Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

Error SignatureError(std::string_view what) {
    // Leave nothing in OpenSSL's per-thread error queue for the next caller.
    ERR_clear_error();
    return Error{"Ed25519: " + std::string(what)};
}

// Null for a seed of the wrong length, and also when OpenSSL cannot make the key, so callers must
// test the result before using it.
Key PrivateKey(std::string_view seed) {
    if (seed.size() != ED25519_KEY_BYTES) return nullptr;
    return Key(
        EVP_PKEY_new_raw_private_key(EVP_PKEY_ED25519, nullptr, Ed25519Bytes(seed), seed.size()));
}

}  // namespace

Expected<std::string> Ed25519Sign(std::string_view seed32, std::string_view message) {
    const Key key = PrivateKey(seed32);
    if (!key) return SignatureError("the private key is not 32 bytes");
    const Digest context(EVP_MD_CTX_new());
    std::string signature(ED25519_SIGNATURE_BYTES, '\0');
    // Goes in as the room in the buffer and comes back as the bytes written, which is why it is
    // compared again after the call.
    size_t length = signature.size();
    // The digest argument stays null because Ed25519 fixes its own hash, and the message is passed
    // whole because OpenSSL signs Ed25519 in one call, not in updates.
    if (!context || EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1 ||
        EVP_DigestSign(context.get(), reinterpret_cast<unsigned char*>(signature.data()), &length,
                       Ed25519Bytes(message), message.size()) != 1 ||
        length != ED25519_SIGNATURE_BYTES) {
        return SignatureError("the message could not be signed");
    }
    return signature;
}

Expected<std::string> Ed25519PublicKey(std::string_view seed32) {
    const Key key = PrivateKey(seed32);
    if (!key) return SignatureError("the private key is not 32 bytes");
    std::string publicKey(ED25519_KEY_BYTES, '\0');
    size_t length = publicKey.size();
    if (EVP_PKEY_get_raw_public_key(key.get(), reinterpret_cast<unsigned char*>(publicKey.data()),
                                    &length) != 1 ||
        length != ED25519_KEY_BYTES) {
        return SignatureError("the public key could not be derived");
    }
    return publicKey;
}

bool Ed25519Verify(std::string_view publicKey32, std::string_view message,
                   std::string_view signature64) {
    if (publicKey32.size() != ED25519_KEY_BYTES || signature64.size() != ED25519_SIGNATURE_BYTES)
        return false;
    const Key key(EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, Ed25519Bytes(publicKey32),
                                              publicKey32.size()));
    const Digest context(EVP_MD_CTX_new());
    // The chain stops at the first step that fails, so a null key or context is not used. The
    // comparisons with 1 are needed because OpenSSL can report an error as a negative number,
    // which would otherwise count as true.
    const bool valid =
        key && context &&
        EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) == 1 &&
        EVP_DigestVerify(context.get(), Ed25519Bytes(signature64), signature64.size(),
                         Ed25519Bytes(message), message.size()) == 1;
    // Runs on both outcomes, since a refused key or signature can leave errors queued although the
    // caller sees only false.
    ERR_clear_error();
    return valid;
}

}  // namespace engine::crypto
