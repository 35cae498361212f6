/*
 * Writes, signs and checks the text that ties a transaction to a product. ReceiptPayload makes the
 * text and SignReceipt its signature; ValidateReceipt takes both back from a purchase record. It
 * tests the key, then the signature, then the content, and returns the first failure it meets.
 */
#include "platform/services/StoreReceipt.h"

#include <nlohmann/json.hpp>

#include "platform/crypto/Base64.h"
#include "platform/crypto/Ed25519.h"

namespace engine {

std::string ReceiptPayload(const std::string& transactionId, const std::string& productId) {
    // The JSON library sorts the names, so "t1" and "gems" give
    // {"product":"gems","transaction":"t1"}.
    return nlohmann::json{{"transaction", transactionId}, {"product", productId}}.dump();
}

std::string SignReceipt(std::string_view payload, std::string_view signingKeyBase64) {
    const auto seed = crypto::Base64Decode(signingKeyBase64);
    if (!seed) return {};
    const auto signature = crypto::Ed25519Sign(*seed, payload);
    return signature ? crypto::Base64Encode(*signature) : std::string();
}

const char* CheckName(ReceiptCheck check) {
    switch (check) {
        case ReceiptCheck::Valid:
            return "valid";
        case ReceiptCheck::NoKey:
            return "no public key of the store";
        case ReceiptCheck::BadSignature:
            return "not signed by the store";
        case ReceiptCheck::Unreadable:
            return "not a receipt";
        case ReceiptCheck::WrongTransaction:
            return "the receipt of another transaction";
        case ReceiptCheck::WrongProduct:
            return "the receipt of another product";
    }
    return "unknown";
}

ReceiptCheck ValidateReceipt(const PurchaseRecord& purchase, std::string_view publicKeyBase64) {
    const auto publicKey = crypto::Base64Decode(publicKeyBase64);
    // A key that is not Base64 and one that decodes to the wrong length both end here, before any
    // signature is looked at.
    if (!publicKey || publicKey->size() != crypto::ED25519_KEY_BYTES) return ReceiptCheck::NoKey;
    const auto signature = crypto::Base64Decode(purchase.signature);
    // The signature covers the receipt's text exactly as received, so it is checked before
    // parsing; writing the JSON anew could change the bytes.
    if (!signature || !crypto::Ed25519Verify(*publicKey, purchase.receipt, *signature))
        return ReceiptCheck::BadSignature;
    const nlohmann::json receipt = nlohmann::json::parse(purchase.receipt, nullptr, false);
    // Text that does not parse fails is_object instead of throwing. Each contains comes before its
    // [], which must not be used on a const object for a missing name.
    if (!receipt.is_object() || !receipt.contains("transaction") ||
        !receipt["transaction"].is_string() || !receipt.contains("product") ||
        !receipt["product"].is_string())
        return ReceiptCheck::Unreadable;
    if (receipt["transaction"].get<std::string>() != purchase.transactionId)
        return ReceiptCheck::WrongTransaction;
    if (receipt["product"].get<std::string>() != purchase.productId)
        return ReceiptCheck::WrongProduct;
    return ReceiptCheck::Valid;
}

}  // namespace engine
