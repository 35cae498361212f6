#pragma once
// Local stand-in for a phone's in-app purchasing framework. Like the real
// store it answers later, on the main thread, at the end of a frame:
// initialisation after INITIALISE_SECONDS, a purchase STORE_ANSWER_SECONDS
// after the player answered the store's dialog.
//
// The products and their prices come from a catalogue file (the listing a
// store console holds), in the device's language. A purchase asks the
// player in the store's own dialog (a window) or takes the scripted answer
// (headless runs, `--store`): approved, cancelled, failed, or pending (the
// payment goes through later: here, by the next start).
//
// Each paid transaction gets a receipt the store signs (StoreReceipt) when
// its payment goes through; it travels with every delivery.
//
// The store keeps its ledger (PurchaseLedger) in the save folder. A paid
// purchase is delivered to the listener until the game acknowledges it
// (ProcessPurchase answering Complete, or ConfirmPendingPurchase); owned
// non-consumables are delivered again at every initialisation, as phone
// stores re-deliver them. Acknowledgements reach the ledger at the store's
// turn at the end of the frame: add the store after the save's commit, so a
// purchase is never acknowledged before its grant is on disk.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/FrameSystem.h"
#include "platform/services/PurchaseLedger.h"
#include "platform/time/Time.h"

namespace engine {

enum class ProductKind { Consumable, NonConsumable };

struct StoreProduct {
    std::string id;
    ProductKind kind = ProductKind::NonConsumable;
    std::string title;                 // in the device's language
    std::string localizedPriceString;  // "$4.99", "₩5,900"
    bool availableToPurchase = true;
};

// The texts of the store's own dialog, in the device's language.
struct StoreDialogTexts {
    std::string store = "Store";  // the sheet's heading: whose sheet it is
    std::string confirm = "Buy";
    std::string cancel = "Cancel";
};

struct StoreCatalogue {
    std::vector<StoreProduct> products;
    StoreDialogTexts dialog;
    // The store's private key for receipts (a Base64 seed, "signing_key"),
    // the one thing of its servers the stand-in has to hold; without it
    // receipts go unsigned and a checking game grants nothing.
    std::string signingKey;
};

// Reads the catalogue file with the texts of `language` (English when the
// file has none in that language); an error when it cannot be read.
std::optional<StoreCatalogue> LoadStoreCatalogue(const std::filesystem::path& file,
                                                 const std::string& language);

// The scripted answer to a purchase when no player is asked.
enum class StoreAnswer { Approve, Cancel, Fail, Pending };
// "approve", "cancel", "fail" or "pending"; anything else is none.
std::optional<StoreAnswer> ParseStoreAnswer(std::string_view text);

enum class PurchaseFailureReason {
    UserCancelled,
    PaymentDeclined,
    ProductUnavailable,
    ExistingPurchasePending,
    PurchasingUnavailable,
};
const char* ReasonName(PurchaseFailureReason reason);

enum class ProcessingResult { Complete, Pending };

struct PurchaseRecord {
    std::string transactionId;
    std::string productId;
    ProductKind kind = ProductKind::NonConsumable;
    std::string receipt;    // the store's receipt of the transaction (StoreReceipt)
    std::string signature;  // its signature, Base64
};

class PurchaseListener {
public:
    virtual void OnInitialized(const std::vector<StoreProduct>& products) = 0;
    virtual void OnInitializeFailed(const std::string& reason) = 0;
    virtual ProcessingResult ProcessPurchase(const PurchaseRecord& purchase) = 0;
    virtual void OnPurchaseFailed(const std::string& productId, PurchaseFailureReason reason) = 0;
    // The player chose a payment that goes through later; the product is
    // delivered when it does.
    virtual void OnPurchaseDeferred(const std::string& productId) = 0;

protected:
    ~PurchaseListener() = default;
};

class PurchaseStore final : public FrameSystem {
public:
    static constexpr double INITIALISE_SECONDS = 0.25;
    static constexpr double STORE_ANSWER_SECONDS = 1.0;

    // The store's dialog for `product`; `answer(true)` buys, `answer(false)` cancels.
    using Dialog = std::function<void(const StoreProduct& product, const StoreDialogTexts& texts,
                                      std::function<void(bool)> answer)>;

    // `catalogue` none: the store cannot list anything and initialisation fails.
    PurchaseStore(const Time& time, std::optional<StoreCatalogue> catalogue,
                  const std::filesystem::path& saveFolder);

    void SetAnswer(StoreAnswer answer) { m_answer = answer; }
    // With a dialog the player answers every purchase; without, the script does.
    void SetDialog(Dialog dialog) { m_dialog = std::move(dialog); }

    // Connects to the store; the listener hears the answer and every
    // delivery from then on. A second call while connected does nothing.
    void Initialize(PurchaseListener& listener);
    bool initialized() const { return m_initialized; }
    const std::vector<StoreProduct>& products() const;

    void InitiatePurchase(const std::string& productId);
    // Acknowledges a delivery the listener answered Pending to.
    void ConfirmPendingPurchase(const PurchaseRecord& purchase);
    // Delivers every owned non-consumable again, then answers true (false
    // before initialisation).
    void RestoreTransactions(std::function<void(bool)> done);

    const PurchaseLedger& ledger() const { return m_ledger; }

    void EndFrame() override;

private:
    struct Answer {
        double at = 0.0;  // real time
        std::function<void()> deliver;
    };

    const StoreProduct* FindProduct(const std::string& productId) const;
    void Schedule(double delay, std::function<void()> deliver);
    void Answered(const StoreProduct& product, StoreAnswer answer);
    void OnConnected();
    // Hands `transaction` to the listener; acknowledges it when it says Complete.
    void Deliver(const std::string& transactionId);
    void Acknowledge(const std::string& transactionId);
    void WriteAcknowledgements();
    bool HasPendingPayment(const std::string& productId) const;
    // Signs the receipt of a transaction whose payment went through.
    void Seal(Transaction& transaction) const;

    const Time& m_time;
    std::optional<StoreCatalogue> m_catalogue;
    PurchaseLedger m_ledger;
    StoreAnswer m_answer = StoreAnswer::Approve;
    Dialog m_dialog;
    PurchaseListener* m_listener = nullptr;
    bool m_initialized = false;
    bool m_connecting = false;
    std::vector<Answer> m_answers;
    std::vector<std::string> m_toAcknowledge;
};

}  // namespace engine
