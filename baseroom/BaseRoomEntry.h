#pragma once
// How the base room is entered, which also decides what leaving it does.
// The values are the ones the entry's log line shows.

enum class BaseRoomEntry {
    // From the lobby: no visitor; leaving goes back to the lobby.
    Quiet = 0,
    // A visitor waits at the door; declining it leaves for the lobby.
    Visitor = 1,
    // After a clear: the stage just played is closed, a visitor waits, and
    // leaving goes on with the next stage.
    VisitorAfterClear = 2,
};
