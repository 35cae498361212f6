// Store receipts: the signature against the RFC's own example, every way a
// receipt can fail the game's check, and that the build's public key is the
// one of the key the store stand-in signs with.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Ed25519.h"
#include "platform/services/PurchaseStore.h"
#include "platform/services/StoreReceipt.h"
#include "platform/settings/BuildSettings.h"

namespace {

using engine::ReceiptCheck;

// Reads two hex digits per output byte, so "72" becomes the single byte 0x72. The `i + 1` bound
// leaves out an odd last digit, and an empty text gives an empty string. std::stoi throws on a
// pair that does not start with a hex digit.
std::string Unhex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Ed25519 signatures are deterministic: the same seed and message give the same 64 bytes, so the
// signature can be compared exactly and not merely verified.
TEST(Ed25519Test, SignsAndChecksAsTheStandardsExampleDoes) {
    // RFC 8032, section 7.1, test 2: a one-byte message.
    const std::string seed =
        Unhex("4ccd089b28ff96da9db6c346ec114e0f5b8a319f35aba624da8cf6ed4fb8a6fb");
    const std::string publicKey =
        Unhex("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c");
    const std::string message = Unhex("72");
    const std::string signature = Unhex(
        "92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da"
        "085ac1e43e15996e458f3613d0f11d8c387b2eaeb4302aeeb00d291612bb0c00");
    EXPECT_EQ(engine::crypto::Ed25519Sign(seed, message).value(), signature);
    EXPECT_EQ(engine::crypto::Ed25519PublicKey(seed).value(), publicKey);
    EXPECT_TRUE(engine::crypto::Ed25519Verify(publicKey, message, signature));
    // 0x73 differs from the signed 0x72 in one bit, which is enough for the check to fail.
    EXPECT_FALSE(engine::crypto::Ed25519Verify(publicKey, Unhex("73"), signature));
    // Dropping the first byte leaves 63 of 64 bytes. A wrong length has to come back as false,
    // like any other mismatch.
    EXPECT_FALSE(engine::crypto::Ed25519Verify(publicKey, message, signature.substr(1)));
    // A seed of 31 bytes gives no signature at all, so callers have to test the result before
    // taking its value.
    EXPECT_FALSE(engine::crypto::Ed25519Sign(seed.substr(1), message));
}

// One way of altering a good purchase and the verdict it must lead to. `tamper` is a plain
// function pointer, so the lambdas in the table cannot capture anything.
struct ReceiptCase {
    const char* name;
    // Changes the genuine delivery, or the key the game checks with.
    void (*tamper)(engine::PurchaseRecord& purchase, std::string& publicKey);
    ReceiptCheck expected;
};

// Ed25519 seeds are 32 bytes long. Both are at namespace scope so that the captureless lambdas
// below can use them.
const std::string STORE_SEED(32, '\x11');
const std::string OTHER_SEED(32, '\x22');

// Gives the key as Base64 text, the form in which ValidateReceipt takes it and the build settings
// hold it. The seed must be one Ed25519PublicKey accepts, because the value is taken without a
// test.
std::string PublicKeyOf(const std::string& seed) {
    return engine::crypto::Base64Encode(engine::crypto::Ed25519PublicKey(seed).value());
}

TEST(StoreReceiptTest, TheGameGrantsOnlyOnTheStoresReceiptOfThatTransactionAndProduct) {
    const std::string storeKey = engine::crypto::Base64Encode(STORE_SEED);
    // Each row changes one thing, so the verdict can be traced to it. The "payload rewritten" row
    // also names a product other than the purchase's, yet expects BadSignature: the signature's
    // verdict comes ahead of the comparison of contents.
    const ReceiptCase cases[] = {
        {"genuine", [](auto&, auto&) {}, ReceiptCheck::Valid},
        {"receipt of another product", [](auto& p, auto&) { p.productId = "all_bundle_aos"; },
         ReceiptCheck::WrongProduct},
        {"receipt of another transaction", [](auto& p, auto&) { p.transactionId = "TX.9"; },
         ReceiptCheck::WrongTransaction},
        {"payload rewritten",
         [](auto& p, auto&) { p.receipt = engine::ReceiptPayload("TX.1", "all_bundle_aos"); },
         ReceiptCheck::BadSignature},
        {"signed by someone else",
         [](auto& p, auto&) {
             // The receipt text stays genuine and only the signing key differs, so nothing but the
             // signature can give this row away.
             p.signature = engine::SignReceipt(p.receipt, engine::crypto::Base64Encode(OTHER_SEED));
         },
         ReceiptCheck::BadSignature},
        {"no signature", [](auto& p, auto&) { p.signature.clear(); }, ReceiptCheck::BadSignature},
        {"signature not Base64", [](auto& p, auto&) { p.signature = "not base64!"; },
         ReceiptCheck::BadSignature},
        {"signed text that is no receipt",
         [](auto& p, auto&) {
             // A JSON array holding the right values, but not in the form ReceiptPayload writes.
             p.receipt = R"(["TX.1","test_item_aos"])";
             // Signed again with the store's own seed after the text changed. With the old
             // signature the row would end at BadSignature and never reach the reading of the
             // text.
             p.signature = engine::SignReceipt(p.receipt, engine::crypto::Base64Encode(STORE_SEED));
         },
         ReceiptCheck::Unreadable},
        {"game checks with another store's key",
         [](auto&, auto& key) { key = PublicKeyOf(OTHER_SEED); }, ReceiptCheck::BadSignature},
        {"game has no key", [](auto&, auto& key) { key.clear(); }, ReceiptCheck::NoKey},
        {"game's key is cut short", [](auto&, auto& key) { key = key.substr(0, 20); },
         ReceiptCheck::NoKey},
    };
    for (const ReceiptCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for every row, so that one row's tampering cannot reach the next.
        engine::PurchaseRecord purchase{"TX.1", "test_item_aos", engine::ProductKind::Consumable,
                                        "", ""};
        // The receipt has to be filled in before the signature, which is computed over that text.
        purchase.receipt = engine::ReceiptPayload(purchase.transactionId, purchase.productId);
        purchase.signature = engine::SignReceipt(purchase.receipt, storeKey);
        // SignReceipt reports failure as an empty text. Without this stop, the rows expecting
        // BadSignature would pass for the wrong reason.
        ASSERT_FALSE(purchase.signature.empty());
        // The row that cuts this text to 20 characters leaves at most 15 bytes of key, and gets
        // the same NoKey as an empty one.
        std::string publicKey = PublicKeyOf(STORE_SEED);
        c.tamper(purchase, publicKey);
        EXPECT_EQ(engine::ValidateReceipt(purchase, publicKey), c.expected)
            << engine::CheckName(engine::ValidateReceipt(purchase, publicKey));
    }
    // "short" cannot supply a 32-byte seed, and the failure shows as an empty signature.
    EXPECT_TRUE(engine::SignReceipt("text", "short").empty());
}

// Ties two settings files together: the public key derived from the signing key in store.json must
// equal the text in build.json. Changing either key alone makes this fail.
TEST(StoreReceiptTest, TheBuildChecksWithThePublicKeyOfTheStandInsSigningKey) {
    const std::filesystem::path assets = std::filesystem::path(GLIMRATH_SOURCE_DIR) / "assets";
    const auto catalogue = engine::LoadStoreCatalogue(assets / "settings/store.json", "English");
    ASSERT_TRUE(catalogue);
    const auto settings = engine::BuildSettings::Load(assets / "settings/build.json");
    ASSERT_TRUE(settings);
    const auto seed = engine::crypto::Base64Decode(catalogue->signingKey);
    ASSERT_TRUE(seed);
    EXPECT_EQ(PublicKeyOf(*seed), settings->GetString("store_public_key"));
}

}  // namespace
