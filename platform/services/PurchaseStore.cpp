/*
 * Plays the part of a phone's store on top of a catalogue and a ledger. Requests do not answer the
 * listener directly: they put a timed callback in m_answers, and EndFrame runs those that are due,
 * so the listener is called only from there. A paid purchase goes through Answered, the ledger and
 * Deliver; its acknowledgement waits in m_toAcknowledge until a later EndFrame writes it. Until
 * Initialize has led to a successful OnConnected, the product list is empty and nothing can be
 * bought.
 */
#include "platform/services/PurchaseStore.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <utility>

#include "platform/log/Log.h"
#include "platform/services/StoreReceipt.h"

namespace engine {

namespace {

constexpr const char* FALLBACK_LANGUAGE = "English";

constexpr std::array<std::pair<std::string_view, StoreAnswer>, 4> ANSWER_NAMES{{
    {"approve", StoreAnswer::Approve},
    {"cancel", StoreAnswer::Cancel},
    {"fail", StoreAnswer::Fail},
    {"pending", StoreAnswer::Pending},
}};

// The text of `language` in an object of texts by language.
std::string InLanguage(const nlohmann::json& texts, const std::string& language) {
    // A plain string serves for all languages. Otherwise the wanted language is tried, then
    // English, and a text found in neither is empty.
    if (texts.is_string()) return texts.get<std::string>();
    if (!texts.is_object()) return {};
    if (texts.contains(language)) return texts[language].get<std::string>();
    return texts.value(FALLBACK_LANGUAGE, "");
}

}  // namespace

std::optional<StoreCatalogue> LoadStoreCatalogue(const std::filesystem::path& file,
                                                 const std::string& language) {
    std::ifstream in(file);
    const nlohmann::json document = nlohmann::json::parse(in, nullptr, false);
    // A file that is not a JSON object fails here too, since contains is false for other values.
    if (!in.is_open() || document.is_discarded() || !document.contains("products")) {
        log::Error("store stand-in: no catalogue in " + file.string());
        return std::nullopt;
    }
    StoreCatalogue catalogue;
    for (const auto& entry : document["products"]) {
        StoreProduct product;
        product.id = entry.value("id", "");
        // Any kind other than "consumable", a missing one included, makes the product a
        // non-consumable, which is kept and delivered again rather than used up.
        product.kind = entry.value("kind", "") == "consumable" ? ProductKind::Consumable
                                                               : ProductKind::NonConsumable;
        product.title = InLanguage(entry.value("title", nlohmann::json()), language);
        product.localizedPriceString = InLanguage(entry.value("price", nlohmann::json()), language);
        product.availableToPurchase = entry.value("available", true);
        if (!product.id.empty()) catalogue.products.push_back(std::move(product));
    }
    const nlohmann::json dialog = document.value("dialog", nlohmann::json::object());
    // Each dialog text is replaced only when the file names it, so the built-in English words stay
    // for the others.
    if (dialog.contains("store")) catalogue.dialog.store = InLanguage(dialog["store"], language);
    if (dialog.contains("confirm"))
        catalogue.dialog.confirm = InLanguage(dialog["confirm"], language);
    if (dialog.contains("cancel")) catalogue.dialog.cancel = InLanguage(dialog["cancel"], language);
    catalogue.signingKey = document.value("signing_key", "");
    if (catalogue.signingKey.empty())
        log::Warning("store stand-in: no signing key in " + file.string() +
                     ": receipts go unsigned");
    return catalogue;
}

// The match is exact, capitals included: "Approve" gives none.
std::optional<StoreAnswer> ParseStoreAnswer(std::string_view text) {
    for (const auto& [name, answer] : ANSWER_NAMES) {
        if (name == text) return answer;
    }
    return std::nullopt;
}

const char* ReasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
    }
    return "Unknown";
}

PurchaseStore::PurchaseStore(const Time& time, std::optional<StoreCatalogue> catalogue,
                             const std::filesystem::path& saveFolder)
    : m_time(time), m_catalogue(std::move(catalogue)), m_ledger(saveFolder) {}

const std::vector<StoreProduct>& PurchaseStore::products() const {
    static const std::vector<StoreProduct> NONE;
    // Empty until the connection succeeds, even though the catalogue is loaded earlier.
    // FindProduct searches this list, so it finds nothing before then either.
    return m_initialized && m_catalogue ? m_catalogue->products : NONE;
}

const StoreProduct* PurchaseStore::FindProduct(const std::string& productId) const {
    for (const StoreProduct& product : products()) {
        if (product.id == productId) return &product;
    }
    return nullptr;
}

// The callback runs in the first EndFrame at or after the due time. With a delay of 1.0 asked at
// 10.0 seconds, a frame at 10.99 passes it by and one at 11.01 runs it. A delay of 0 still waits
// for EndFrame, so callers are not answered from inside their own call.
void PurchaseStore::Schedule(double delay, std::function<void()> deliver) {
    m_answers.push_back({m_time.realtimeSinceStartup + delay, std::move(deliver)});
}

void PurchaseStore::Initialize(PurchaseListener& listener) {
    // The listener is replaced even when the store is already connected or connecting; only the
    // connection is not started twice. After a failed connection both flags are false, so another
    // call tries again.
    m_listener = &listener;
    if (m_initialized || m_connecting) return;
    m_connecting = true;
    log::Info("store stand-in: connecting");
    Schedule(INITIALISE_SECONDS, [this] { OnConnected(); });
}

void PurchaseStore::OnConnected() {
    m_connecting = false;
    if (!m_catalogue) {
        m_listener->OnInitializeFailed("NoProductsAvailable");
        return;
    }
    // Set before any delivery, because Deliver finds the product's kind through products(), which
    // is empty until this is true.
    m_initialized = true;
    m_listener->OnInitialized(m_catalogue->products);
    // Payments that went through while the game was closed, purchases the
    // game never acknowledged, and everything it owns.
    bool changed = false;
    for (Transaction& transaction : m_ledger.transactions()) {
        if (transaction.state == TransactionState::Pending) {
            transaction.state = TransactionState::Purchased;
            // A pending transaction was stored without a receipt, so it is made here, before the
            // write and the delivery that carry it.
            Seal(transaction);
            changed = true;
            log::Info("store stand-in: the pending payment of " + transaction.productId +
                      " went through");
        }
    }
    if (changed) m_ledger.Write();
    std::vector<std::string> deliveries;
    // Purchased covers owned non-consumables, acknowledged or not, and consumables not yet
    // acknowledged. Ids are collected first because the listener may start a purchase while
    // handling a delivery, and the Add that follows may move the transactions this loop walks
    // over.
    for (const Transaction& transaction : m_ledger.transactions()) {
        if (transaction.state == TransactionState::Purchased) deliveries.push_back(transaction.id);
    }
    for (const std::string& id : deliveries) Deliver(id);
}

void PurchaseStore::InitiatePurchase(const std::string& productId) {
    const StoreProduct* product = FindProduct(productId);
    // An unknown product and one marked unavailable get the same answer. Before the connection
    // succeeds every product is unknown.
    if (!product || !product->availableToPurchase) {
        Schedule(0.0, [this, productId] {
            m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::ProductUnavailable);
        });
        return;
    }
    // One unsettled payment per product: a second request is refused until the first has gone
    // through.
    if (HasPendingPayment(productId)) {
        Schedule(0.0, [this, productId] {
            m_listener->OnPurchaseFailed(productId, PurchaseFailureReason::ExistingPurchasePending);
        });
        return;
    }
    log::Info("store stand-in: purchase of " + productId + " (" + product->localizedPriceString +
              ")");
    if (!m_dialog) {
        Answered(*product, m_answer);
        return;
    }
    // The dialog may answer much later, so the callback holds the id and looks the product up
    // again. It uses this store, which therefore has to outlive an open dialog.
    m_dialog(*product, m_catalogue->dialog, [this, productId](bool confirmed) {
        if (const StoreProduct* asked = FindProduct(productId))
            Answered(*asked, confirmed ? StoreAnswer::Approve : StoreAnswer::Cancel);
    });
}

bool PurchaseStore::HasPendingPayment(const std::string& productId) const {
    return std::any_of(m_ledger.transactions().begin(), m_ledger.transactions().end(),
                       [&](const Transaction& transaction) {
                           return transaction.productId == productId &&
                                  transaction.state == TransactionState::Pending;
                       });
}

// Turns an answer into a ledger entry, where there is one, and a delayed call to the listener.
// Cancelled and declined purchases leave no trace in the ledger.
void PurchaseStore::Answered(const StoreProduct& product, StoreAnswer answer) {
    // Copied because the callbacks below run later and must not depend on the caller's product.
    const std::string productId = product.id;
    switch (answer) {
        case StoreAnswer::Approve: {
            // Charged now: the ledger has it before the game hears of it.
            const std::string id = m_ledger
                                       .Add(productId, TransactionState::Purchased,
                                            [this](Transaction& transaction) { Seal(transaction); })
                                       .id;
            log::Info("store stand-in: " + productId + " paid, transaction " + id);
            // The callback carries the id and not a reference, since another purchase within the
            // delay can move the ledger's entries. If the run ends first, the transaction is
            // already saved as purchased and is delivered at the next connection.
            Schedule(STORE_ANSWER_SECONDS, [this, id] { Deliver(id); });
            return;
        }
        case StoreAnswer::Pending:
            // No seal is passed, as nothing has been paid; the receipt is made in OnConnected when
            // the payment goes through.
            m_ledger.Add(productId, TransactionState::Pending);
            log::Info("store stand-in: the payment of " + productId + " is pending");
            Schedule(STORE_ANSWER_SECONDS,
                     [this, productId] { m_listener->OnPurchaseDeferred(productId); });
            return;
        case StoreAnswer::Cancel:
        case StoreAnswer::Fail: {
            const PurchaseFailureReason reason = answer == StoreAnswer::Cancel
                                                     ? PurchaseFailureReason::UserCancelled
                                                     : PurchaseFailureReason::PaymentDeclined;
            Schedule(STORE_ANSWER_SECONDS, [this, productId, reason] {
                m_listener->OnPurchaseFailed(productId, reason);
            });
            return;
        }
    }
}

void PurchaseStore::Deliver(const std::string& transactionId) {
    const Transaction* transaction = m_ledger.Find(transactionId);
    // The state is checked again at delivery time: a consumable acknowledged since this was
    // scheduled is already Consumed and must not be granted twice.
    if (!transaction || transaction->state != TransactionState::Purchased) return;
    const StoreProduct* product = FindProduct(transaction->productId);
    // The record holds copies, so it stays valid when the listener buys something during the call
    // and the ledger's entries move. The transaction pointer is not used after that call. A
    // product no longer in the catalogue counts as non-consumable.
    PurchaseRecord record{transaction->id, transaction->productId,
                          product ? product->kind : ProductKind::NonConsumable,
                          transaction->receipt, transaction->signature};
    // Any other result leaves the transaction unacknowledged until ConfirmPendingPurchase is
    // called; a purchase never confirmed is delivered again at the next connection.
    if (m_listener->ProcessPurchase(record) == ProcessingResult::Complete)
        Acknowledge(record.transactionId);
}

// Needs a catalogue, for its signing key, and a transaction whose id and product are already set.
// The signature covers the receipt text, so the receipt comes first.
void PurchaseStore::Seal(Transaction& transaction) const {
    transaction.receipt = ReceiptPayload(transaction.id, transaction.productId);
    transaction.signature = SignReceipt(transaction.receipt, m_catalogue->signingKey);
}

void PurchaseStore::ConfirmPendingPurchase(const PurchaseRecord& purchase) {
    Acknowledge(purchase.transactionId);
}

// Only queues the id; the ledger changes in WriteAcknowledgements. An id already waiting is not
// added again, as when the same purchase is confirmed twice in one frame.
void PurchaseStore::Acknowledge(const std::string& transactionId) {
    if (std::find(m_toAcknowledge.begin(), m_toAcknowledge.end(), transactionId) ==
        m_toAcknowledge.end())
        m_toAcknowledge.push_back(transactionId);
}

void PurchaseStore::RestoreTransactions(std::function<void(bool)> done) {
    if (!m_initialized) {
        Schedule(0.0, [done = std::move(done)] { done(false); });
        return;
    }
    // Consumables are left out, since restoring is for products the player keeps. The final answer
    // comes after every delivery, so the game can treat it as the end of the list.
    Schedule(STORE_ANSWER_SECONDS, [this, done = std::move(done)] {
        std::vector<std::string> owned;
        for (const Transaction& transaction : m_ledger.transactions()) {
            const StoreProduct* product = FindProduct(transaction.productId);
            if (transaction.state == TransactionState::Purchased && product &&
                product->kind == ProductKind::NonConsumable)
                owned.push_back(transaction.id);
        }
        for (const std::string& id : owned) Deliver(id);
        done(true);
    });
}

void PurchaseStore::EndFrame() {
    // Acknowledgements first: the grants they answer were made before this
    // turn and are on disk by now. Those of the deliveries below wait for the
    // next frame's commit.
    WriteAcknowledgements();
    const double now = m_time.realtimeSinceStartup;
    // Answers may schedule more answers: take the due ones out first.
    std::vector<Answer> due;
    // Answers not yet due move to the front and due ones to the back, both in their old order. At
    // time 5, entries due at 4, 6 and 5 become 6, then 4, 5. Due answers thus run in the order
    // they were scheduled, not by due time.
    auto split = std::stable_partition(m_answers.begin(), m_answers.end(),
                                       [now](const Answer& answer) { return answer.at > now; });
    std::move(split, m_answers.end(), std::back_inserter(due));
    m_answers.erase(split, m_answers.end());
    // Anything scheduled from inside these calls goes into m_answers and waits for the next
    // EndFrame, even with a delay of 0.
    for (Answer& answer : due) answer.deliver();
}

void PurchaseStore::WriteAcknowledgements() {
    if (m_toAcknowledge.empty()) return;
    // The queue is emptied as it is taken, and the whole batch is saved with one write after the
    // loop.
    for (const std::string& id : std::exchange(m_toAcknowledge, {})) {
        Transaction* transaction = m_ledger.Find(id);
        if (!transaction) continue;
        transaction->acknowledged = true;
        const StoreProduct* product = FindProduct(transaction->productId);
        // Only consumables move on to Consumed, which ends their deliveries. Others stay
        // Purchased, and so does a product missing from the catalogue, so they are delivered again
        // at each connection.
        if (product && product->kind == ProductKind::Consumable)
            transaction->state = TransactionState::Consumed;
    }
    m_ledger.Write();
}

}  // namespace engine
