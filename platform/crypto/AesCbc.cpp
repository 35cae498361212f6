/*
 * Encrypts and decrypts whole strings through OpenSSL's EVP interface. The two public functions
 * only choose a direction; Run checks the sizes, sets up a context, passes the input in a single
 * update and leaves the padding to the final call. Failures come back as an Error.
 */
#include "platform/crypto/AesCbc.h"

#include <openssl/err.h>
#include <openssl/evp.h>

#include <climits>
#include <memory>

namespace engine::crypto {

namespace {

enum class Direction { Encrypt, Decrypt };

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

Error CipherError(std::string_view what) {
    // Leave nothing in OpenSSL's per-thread error queue for the next caller.
    ERR_clear_error();
    return Error{"AES-256-CBC: " + std::string(what)};
}

const unsigned char* Bytes(std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

Expected<std::string> Run(Direction direction, std::string_view key, std::string_view iv,
                          std::string_view input) {
    // OpenSSL receives bare pointers and reads 32 key bytes and 16 vector bytes, so a shorter view
    // would be read past its end.
    if (key.size() != AES_KEY_BYTES) {
        return CipherError("the key is " + std::to_string(key.size()) + " bytes, not 32");
    }
    if (iv.size() != AES_BLOCK_BYTES) {
        return CipherError("the vector is " + std::to_string(iv.size()) + " bytes, not 16");
    }
    // Encryption takes any length, even 0, because padding fills the block; padded cipher text has
    // at least one block.
    if (direction == Direction::Decrypt && (input.empty() || input.size() % AES_BLOCK_BYTES != 0)) {
        return CipherError("the cipher text is not whole blocks");
    }
    // OpenSSL counts in int, and the margin of one block keeps the output size within int too.
    if (input.size() > INT_MAX - AES_BLOCK_BYTES) return CipherError("the text is too long");

    const std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    const int encrypt = direction == Direction::Encrypt ? 1 : 0;
    if (!context || EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key),
                                      Bytes(iv), encrypt) != 1) {
        return CipherError("the cipher could not be set up");
    }
    // Padding adds up to one block: 16 plain bytes become 32.
    std::string output(input.size() + AES_BLOCK_BYTES, '\0');
    auto* out = reinterpret_cast<unsigned char*>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, Bytes(input),
                         static_cast<int>(input.size())) != 1) {
        return CipherError("the text could not be processed");
    }
    int finalWritten = 0;
    // Encryption writes its padded last block here. Decryption held its last block back during the
    // update and now checks and strips the padding.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1) {
        return CipherError(direction == Direction::Decrypt
                               ? "bad padding (wrong key or damaged text)"
                               : "the last block could not be written");
    }
    // For 5 plain bytes the update writes 0 and the final call 16, so the 21-byte buffer shrinks
    // to 16.
    output.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(finalWritten));
    return output;
}

}  // namespace

Expected<std::string> AesCbcEncrypt(std::string_view key32, std::string_view iv16,
                                    std::string_view plain) {
    return Run(Direction::Encrypt, key32, iv16, plain);
}

Expected<std::string> AesCbcDecrypt(std::string_view key32, std::string_view iv16,
                                    std::string_view cipher) {
    return Run(Direction::Decrypt, key32, iv16, cipher);
}

}  // namespace engine::crypto
