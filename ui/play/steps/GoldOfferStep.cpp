/*
 * Ends the chain by enabling the result buttons before the offer opens; no link follows, so GoOn
 * is not called.
 */
#include "ui/play/steps/GoldOfferStep.h"

#include "ui/UIPlay.h"
#include "ui/play/UIClearGoldOffer.h"
#include "ui/play/UIResultChain.h"

engine::Routine GoldOfferStep::Run(UIResultChain& chain) {
    if (UIPlay* play = chain.Play()) play->IsClickClearUI(true);
    if (auto* offer = chain.gameObject().GetComponent<UIClearGoldOffer>()) offer->Open();
    co_return;
}
