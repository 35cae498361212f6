#pragma once
// What the store stand-in remembers between runs, as a phone's store does on
// its servers: every transaction, whether its payment went through and
// whether the game has acknowledged getting it. It lives in one JSON file in
// the save folder, replaced whole through a temporary file and a rename, so
// a run killed at any moment leaves either the old ledger or the new one.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class TransactionState {
    Pending,    // the payment has not gone through yet (a deferred payment)
    Purchased,  // paid; owned (non-consumables) or waiting to be consumed
    Consumed,   // a consumable the game acknowledged: nothing left to deliver
};

struct Transaction {
    std::string id;
    std::string productId;
    TransactionState state = TransactionState::Pending;
    bool acknowledged = false;  // the game said it delivered the product
    // The store's signed receipt, made when the payment went through.
    std::string receipt;
    std::string signature;
};

class PurchaseLedger {
public:
    static constexpr const char* FILE_NAME = "store-ledger.json";

    // Reads the ledger in `folder`; an absent file is an empty ledger, an
    // unreadable one is logged and read as empty.
    explicit PurchaseLedger(std::filesystem::path folder);

    // A new transaction of `productId` in `state`, written at once, after
    // `seal` (when given) has completed it: a run killed at any moment
    // leaves the transaction whole or absent.
    const Transaction& Add(const std::string& productId, TransactionState state,
                           const std::function<void(Transaction&)>& seal = {});
    // The transaction `id`, or none.
    Transaction* Find(const std::string& id);
    const std::vector<Transaction>& transactions() const { return m_transactions; }
    std::vector<Transaction>& transactions() { return m_transactions; }

    // Replaces the file with what the ledger holds now; false (logged) when
    // it cannot be written.
    bool Write() const;

private:
    void Read();

    std::filesystem::path m_file;
    std::vector<Transaction> m_transactions;
    int m_nextNumber = 1;
};

}  // namespace engine
