#pragma once
// The stars a finished stage earns by the launches left, for every place
// that rates one (the saved stars, the result screen, the analytics, the
// replay's result line): none left earns one star, one earns two, two or
// more earn three. A challenge clear always earns three, and a skipped
// stage, recorded with SKIPPED launches left, none.

namespace stagestars {

inline constexpr int MAX_STARS = 3;
// The launches left a skipped stage is recorded with.
inline constexpr int SKIPPED = -1;

// The launches left a clear of `mode` counts: a challenge clear counts as
// the most that still earn more stars.
int ClearRating(int mode, int launchesLeft);
// The stars of a stage finished with `rating` launches left.
int Stars(int rating);
// The stars of a clear of `mode` with `launchesLeft` launches left.
int ClearStars(int mode, int launchesLeft);

}  // namespace stagestars
