/*
 * Keeps the store's transactions in memory and mirrors them to one JSON file. The constructor
 * reads the file once; after that memory is the truth, and Add and Write save it whole. A caller
 * that changes a transaction through Find or transactions() has to call Write itself, or the
 * change is lost when the run ends.
 */
#include "platform/services/PurchaseLedger.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "platform/log/Log.h"

namespace engine {

namespace {

// The words the file holds for each state, used in both directions by StateName and StateOf.
// Changing one changes how existing ledgers are read.
constexpr std::array<std::pair<const char*, TransactionState>, 3> STATE_NAMES{{
    {"pending", TransactionState::Pending},
    {"purchased", TransactionState::Purchased},
    {"consumed", TransactionState::Consumed},
}};

const char* StateName(TransactionState state) {
    for (const auto& [name, value] : STATE_NAMES) {
        if (value == state) return name;
    }
    return "pending";
}

TransactionState StateOf(const std::string& text) {
    for (const auto& [name, value] : STATE_NAMES) {
        if (text == name) return value;
    }
    return TransactionState::Pending;
}

}  // namespace

PurchaseLedger::PurchaseLedger(std::filesystem::path folder)
    : m_file(std::move(folder) / FILE_NAME) {
    Read();
}

void PurchaseLedger::Read() {
    std::error_code error;
    if (!std::filesystem::exists(m_file, error)) return;
    std::ifstream in(m_file);
    // With exceptions off, broken text gives a discarded value, which the next check turns into an
    // empty ledger.
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        log::Warning("store stand-in: " + m_file.string() + " is not a ledger; starting empty");
        return;
    }
    // The counter is stored beside the transactions so that a new run continues the numbering and
    // does not hand out an id twice.
    m_nextNumber = document.value("next", 1);
    for (const auto& entry : document.value("transactions", nlohmann::json::array())) {
        Transaction transaction;
        transaction.id = entry.value("id", "");
        transaction.productId = entry.value("product", "");
        transaction.state = StateOf(entry.value("state", ""));
        transaction.acknowledged = entry.value("acknowledged", false);
        transaction.receipt = entry.value("receipt", "");
        transaction.signature = entry.value("signature", "");
        // Transactions are looked up by id, so an entry without one is dropped.
        if (!transaction.id.empty()) m_transactions.push_back(std::move(transaction));
    }
}

// The returned reference points into the vector and lasts only until the next Add, which may move
// the elements; copy the id to keep hold of a transaction.
const Transaction& PurchaseLedger::Add(const std::string& productId, TransactionState state,
                                       const std::function<void(Transaction&)>& seal) {
    Transaction transaction;
    // With m_nextNumber at 7 the id is "TX.7" and the file then holds 8 as "next".
    transaction.id = "TX." + std::to_string(m_nextNumber++);
    transaction.productId = productId;
    transaction.state = state;
    // Runs after id, product and state are set, because the receipt is built from them, and before
    // the first write.
    if (seal) seal(transaction);
    m_transactions.push_back(std::move(transaction));
    Write();
    return m_transactions.back();
}

// The pointer is good until the next Add; none means no such id.
Transaction* PurchaseLedger::Find(const std::string& id) {
    for (Transaction& transaction : m_transactions) {
        if (transaction.id == id) return &transaction;
    }
    return nullptr;
}

bool PurchaseLedger::Write() const {
    nlohmann::json entries = nlohmann::json::array();
    for (const Transaction& transaction : m_transactions) {
        entries.push_back({{"id", transaction.id},
                           {"product", transaction.productId},
                           {"state", StateName(transaction.state)},
                           {"acknowledged", transaction.acknowledged},
                           {"receipt", transaction.receipt},
                           {"signature", transaction.signature}});
    }
    const nlohmann::json document = {{"next", m_nextNumber}, {"transactions", entries}};
    // In the same folder as the ledger, so the rename stays within one file system and can replace
    // the old file in one step.
    std::filesystem::path temporary = m_file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << document.dump(2) << '\n';
        // Pushes the buffered text out now, so that a full disk shows in the check below and not
        // in the destructor, where it would go unseen. The enclosing block closes the stream
        // before the file is synced.
        out.flush();
        if (!out) {
            log::Error("store stand-in: cannot write " + temporary.string());
            return false;
        }
    }
    // On the disk before the rename, so a power cut cannot leave the new
    // name on an empty file.
    if (const int fd = ::open(temporary.c_str(), O_RDONLY); fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
    std::error_code error;
    std::filesystem::rename(temporary, m_file, error);
    if (error) {
        log::Error("store stand-in: cannot replace " + m_file.string() + ": " + error.message());
        return false;
    }
    return true;
}

}  // namespace engine
