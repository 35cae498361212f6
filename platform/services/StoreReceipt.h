#pragma once
// The receipt a store hands with every delivery: a small JSON text naming
// the transaction and the product, signed by the store with a key only it
// holds (Ed25519). The game checks it with the store's public key before it
// grants anything, so a delivery the store did not make (a ledger or a
// delivery tampered with, a receipt of one product passed off as another)
// grants nothing.

#include <string>
#include <string_view>

#include "platform/services/PurchaseStore.h"

namespace engine {

// The receipt's text for a transaction of a product.
std::string ReceiptPayload(const std::string& transactionId, const std::string& productId);
// The payload's signature in Base64, made with the store's private key (a
// Base64 seed of 32 bytes); empty when the key is unusable.
std::string SignReceipt(std::string_view payload, std::string_view signingKeyBase64);

enum class ReceiptCheck {
    Valid,
    NoKey,             // the game has no usable public key of the store
    BadSignature,      // the store did not sign this text (or no signature)
    Unreadable,        // signed, but not a receipt
    WrongTransaction,  // the receipt is of another transaction
    WrongProduct,      // the receipt is of another product
};
const char* CheckName(ReceiptCheck check);

// Whether `purchase` carries a receipt the store signed for exactly this
// transaction and product; `publicKeyBase64` is the store's public key.
ReceiptCheck ValidateReceipt(const PurchaseRecord& purchase, std::string_view publicKeyBase64);

}  // namespace engine
