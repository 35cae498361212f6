/*
 * Checks the Base64 and AES-CBC functions against known vectors, by round trips and with input
 * they must refuse. Binary data is written as hex text and turned into byte strings by FromHex.
 * The functions under test hand back a result that says with ok() whether there is a value or an
 * error to read. The AES tests share one key, IV, plaintext and ciphertext as constants, and those
 * that alter the data work on copies.
 */
#include <gtest/gtest.h>

#include "platform/crypto/AesCbc.h"
#include "platform/crypto/Base64.h"

namespace {

using engine::crypto::AesCbcDecrypt;
using engine::crypto::AesCbcEncrypt;
using engine::crypto::Base64Decode;
using engine::crypto::Base64Encode;

// Reads two digits at a time as one byte, so "0a10" gives the bytes 10 and 16. The loop condition
// leaves out an odd last digit, and std::stoi throws on a pair that holds no number.
std::string FromHex(std::string_view hex) {
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
    }
    return bytes;
}

// Both sides are std::string so that a row can contain NUL bytes. The row of three zeros gives its
// length, as a bare literal would end at the first NUL.
struct Base64Case {
    std::string bytes;
    std::string text;
};

// RFC 4648, section 10, and the two characters beyond the letters and digits.
const Base64Case BASE64_CASES[] = {
    {"", ""},
    {"f", "Zg=="},
    {"fo", "Zm8="},
    {"foo", "Zm9v"},
    {"foob", "Zm9vYg=="},
    {"fooba", "Zm9vYmE="},
    {"foobar", "Zm9vYmFy"},
    {"\xfb\xff", "+/8="},
    {std::string("\0\0\0", 3), "AAAA"},
};

TEST(Base64, KnownVectorsBothWays) {
    for (const auto& [bytes, text] : BASE64_CASES) {
        EXPECT_EQ(Base64Encode(bytes), text);
        const auto decoded = Base64Decode(text);
        // ASSERT leaves the test on a failed decode, so value() below is read only from a good
        // result. The message is built only on failure, when there is an error to read.
        ASSERT_TRUE(decoded.ok()) << text << ": " << decoded.error().message;
        EXPECT_EQ(decoded.value(), bytes) << text;
    }
}

TEST(Base64, EveryByteValueRoundTrips) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
    // Divided by 3 these lengths leave 2, 0 and 1, so the encodings end in one, no and two padding
    // characters. Only the 256-byte part includes the byte 0xff.
    for (std::size_t length : {254u, 255u, 256u}) {
        const std::string part = bytes.substr(0, length);
        const auto decoded = Base64Decode(Base64Encode(part));
        ASSERT_TRUE(decoded.ok());
        EXPECT_EQ(decoded.value(), part);
    }
}

TEST(Base64, MalformedTextIsAnError) {
    // "Zh==" and "Zm9=" have the right shape but leave nonzero bits after the last whole byte: h
    // is 33, binary 100001, and its low four bits belong to no byte. Accepting them would let two
    // texts decode to the same bytes.
    for (const char* text : {"Zg", "Zg=", "Zm9vY", "Zg=a", "Z===", "====", "=Zg=", "Zh==", "Zm9=",
                             "Zm9v\n", "Zm 9", "Zm-_", "Zm9vYg==Zg==", "Zm9\xc3\xa9"}) {
        EXPECT_FALSE(Base64Decode(text).ok()) << text;
    }
}

// NIST SP 800-38A, F.2.5 (CBC-AES256.Encrypt); the fifth block is the full
// block of PKCS#7 padding, as `openssl enc -aes-256-cbc` writes it.
const std::string NIST_KEY =
    FromHex("603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4");
const std::string NIST_IV = FromHex("000102030405060708090a0b0c0d0e0f");
const std::string NIST_PLAIN = FromHex(
    "6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51"
    "30c81c46a35ce411e5fbc1191a0a52eff69f2445df4f9b17ad2b417be66c3710");
// Eighty bytes, with the padding block at offsets 64 to 79. The tests below count on this length
// and these offsets.
const std::string NIST_CIPHER = FromHex(
    "f58c4c04d6e5f1ba779eabfb5f7bfbd69cfc4e967edb808d679f777bc6702c7d"
    "39f23369a9d9bacfa530e26304231461b2eb05e2c39be9fcda6c19078c6a9d1b"
    "3f461796d6b0d6b2e0c2a72b4d80e644");

TEST(AesCbc, MatchesKnownVectors) {
    const std::pair<std::string, std::string> cases[] = {
        {NIST_PLAIN, NIST_CIPHER},
        // A short text padded within its block (openssl enc, same key and vector).
        {"Glimrath", FromHex("15cb14ec58bdd21005af6f2191d7d8f9")},
    };
    for (const auto& [plain, cipher] : cases) {
        const auto encrypted = AesCbcEncrypt(NIST_KEY, NIST_IV, plain);
        ASSERT_TRUE(encrypted.ok()) << encrypted.error().message;
        EXPECT_EQ(encrypted.value(), cipher);
        const auto decrypted = AesCbcDecrypt(NIST_KEY, NIST_IV, cipher);
        ASSERT_TRUE(decrypted.ok()) << decrypted.error().message;
        EXPECT_EQ(decrypted.value(), plain);
    }
}

TEST(AesCbc, EveryLengthRoundTripsAndIsPaddedToWholeBlocks) {
    const std::string zeroIv(16, '\0');
    // Has to hold at least 33 characters: substr stops at the end of the text, so with a shorter
    // one the last rounds would repeat the same plaintext.
    const std::string plainSource = R"({"equipChId":1,"equipPunchId":1,"chList":[1,4,2]})";
    for (std::size_t length = 0; length <= 33; ++length) {
        const std::string plain = plainSource.substr(0, length);
        const auto cipher = AesCbcEncrypt(NIST_KEY, zeroIv, plain);
        ASSERT_TRUE(cipher.ok());
        // PKCS#7 adds 1 to 16 bytes, so a length that already fills its blocks gains a whole one:
        // 15 gives 16, 16 gives 32 and 33 gives 48.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        const auto again = AesCbcEncrypt(NIST_KEY, zeroIv, plain);
        EXPECT_EQ(again.value(), cipher.value()) << "a fixed vector gives a fixed text";
        const auto decrypted = AesCbcDecrypt(NIST_KEY, zeroIv, cipher.value());
        ASSERT_TRUE(decrypted.ok()) << length;
        EXPECT_EQ(decrypted.value(), plain);
    }
}

TEST(AesCbc, WrongLengthsAreErrors) {
    // Sixteen bytes would suit AES-128 but are refused here too; 31 and 33 lie on either side of
    // the 32 bytes of NIST_KEY.
    for (std::size_t keyLength : {0u, 16u, 31u, 33u}) {
        const std::string key(keyLength, 'k');
        EXPECT_FALSE(AesCbcEncrypt(key, NIST_IV, "text").ok()) << keyLength;
        EXPECT_FALSE(AesCbcDecrypt(key, NIST_IV, NIST_CIPHER).ok()) << keyLength;
    }
    for (std::size_t ivLength : {0u, 15u, 17u}) {
        EXPECT_FALSE(AesCbcEncrypt(NIST_KEY, std::string(ivLength, 'v'), "text").ok()) << ivLength;
    }
    // Even an empty plaintext encrypts to one block, so a ciphertext of no bytes is as wrong as
    // one that ends inside a block.
    for (std::size_t cipherLength : {0u, 15u, 17u, 79u}) {
        EXPECT_FALSE(AesCbcDecrypt(NIST_KEY, NIST_IV, NIST_CIPHER.substr(0, cipherLength)).ok())
            << cipherLength;
    }
}

TEST(AesCbc, TamperedTextIsCaughtOnlyWhereItBreaksThePadding) {
    // A bit flipped in the last-but-one block flips the same bit of the last
    // plain block: the padding byte 0x10 becomes 0x11, which cannot be.
    std::string padding = NIST_CIPHER;
    // Offset 63 is the last byte of the fourth block, and decryption XORs it into byte 79, which
    // tells the padding length. 0x11 would mean 17 bytes of padding in a block of 16.
    padding[63] = static_cast<char>(padding[63] ^ 0x01);
    const auto broken = AesCbcDecrypt(NIST_KEY, NIST_IV, padding);
    ASSERT_FALSE(broken.ok());
    EXPECT_NE(broken.error().message.find("padding"), std::string::npos);

    // CBC proves nothing about the rest: a changed first block decrypts to
    // other text without an error.
    std::string content = NIST_CIPHER;
    // This garbles the first plain block and flips one bit of the second. The padding depends only
    // on cipher blocks four and five, so it still checks out.
    content[0] = static_cast<char>(content[0] ^ 0x01);
    const auto changed = AesCbcDecrypt(NIST_KEY, NIST_IV, content);
    ASSERT_TRUE(changed.ok());
    EXPECT_NE(changed.value(), NIST_PLAIN);

    std::string otherKey = NIST_KEY;
    otherKey[0] = static_cast<char>(otherKey[0] ^ 0x01);
    const auto wrongKey = AesCbcDecrypt(otherKey, NIST_IV, NIST_CIPHER);
    // Under a wrong key the last block turns to noise, which can by chance end in valid padding.
    // Either an error or a different text therefore passes, and value() is read only after ok().
    EXPECT_TRUE(!wrongKey.ok() || wrongKey.value() != NIST_PLAIN);
}

}  // namespace
