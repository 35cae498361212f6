/*
 * Turns launches left into stars by clamping to -1 .. 2 and adding one: 5 left gives 3 stars, and
 * -1 gives none.
 */
#include "data/user/StageStars.h"

#include <algorithm>

#include "game/GameMode.h"

namespace stagestars {

int ClearRating(int mode, int launchesLeft) {
    return IsMode(mode, GameMode::Challenge) ? MAX_STARS - 1 : launchesLeft;
}

int Stars(int rating) {
    return std::clamp(rating, SKIPPED, MAX_STARS - 1) + 1;
}

int ClearStars(int mode, int launchesLeft) {
    return Stars(ClearRating(mode, launchesLeft));
}

}  // namespace stagestars
