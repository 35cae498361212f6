#pragma once
// How a saved record lives in the store: the key it is kept under and its
// members, in declaration order, which is also their order in its JSON
// text. Each record's header specialises this next to the record.

template <class Record>
struct SaveRecord;
