/*
 * Exercises the key-value store against a real SQLite file in a temporary folder. The usual path
 * is to write through one store, end a frame to commit, and then look through a second, freshly
 * opened store, which tells what has reached the file from what the first one still holds in
 * memory. Some tests go round the store and open the file with SQLite itself, to read its journal
 * mode or to hold a lock against it. The in-memory variant takes the same values and must leave
 * neither a file nor a log line.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>

#include "TestSupport.h"
#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using Value = KeyValueStore::Value;

class KeyValueStoreTest : public testing::Test {
protected:
    // Gives null after recording a failed open. EXPECT is used because ASSERT returns without a
    // value and so cannot stand in a function that has to return one. The unique_ptr cannot be
    // copied, hence the move out of the result.
    std::unique_ptr<KeyValueStore> Open() const {
        auto store = KeyValueStore::Open(file);
        EXPECT_TRUE(store.ok()) << (store.ok() ? "" : store.error().message);
        return store.ok() ? std::move(store).value() : nullptr;
    }
    // What another connection finds in the file, as if the game had crashed
    // after the last commit.
    std::optional<Value> InFile(const std::string& key) const { return Open()->Get(key); }

    platformtest::TempFolder folder;
    // Declared after folder because its initializer uses it. A test may point it elsewhere before
    // calling Open.
    std::filesystem::path file = folder / "save.db";
};

// Picks the setter by the type the variant holds: get_if gives null for the others, so at most one
// branch runs and the key is stored with that same type.
void Set(KeyValueStore& store, const std::string& key, const Value& value) {
    if (const int* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    if (const float* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    if (const std::string* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
}

// Edge values for each type, and keys that are hard to store: multi-byte UTF-8, and one that would
// break out of an SQL statement pasted together from text. NaN is left out because it never
// compares equal, not even to itself.
const std::vector<std::pair<std::string, Value>> VALUES = {
    {"GameData", std::string("WWNo8PgV5V7wAP0y/n3WJaix1VROcco1v29GqmKsBqa/mTStJhy0B9eb1suM2Yhl")},
    {"Sound", 1},
    {"int.min", INT_MIN},
    {"int.max", INT_MAX},
    {"volume", 0.35f},
    {"tiny", std::numeric_limits<float>::denorm_min()},
    {"huge", -std::numeric_limits<float>::infinity()},
    {"empty", std::string()},
    {"with nul", std::string("a\0b", 3)},
    {"\xea\xb8\x80 key", std::string("\xed\x95\x9c\xea\xb8\x80")},
    {"quote'); DROP TABLE entries; --", std::string("'")},
};

TEST_F(KeyValueStoreTest, EveryTypeSurvivesCloseAndReopen) {
    {
        // No EndFrame is called in this scope, so the values reach the file only through the
        // commit made when the store is destroyed.
        auto store = Open();
        for (const auto& [key, value] : VALUES) Set(*store, key, value);
        store->SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    }
    auto store = Open();
    for (const auto& [key, value] : VALUES) {
        EXPECT_EQ(store->Get(key), std::optional<Value>(value)) << key;
        EXPECT_TRUE(store->HasKey(key)) << key;
    }
    // SQLite turns a NaN bound as a double into NULL, so this value needs care of its own. The
    // default is a plain number, which isnan would reject if the key had been lost.
    EXPECT_TRUE(std::isnan(store->GetFloat("nan", 1.0f)));
    EXPECT_EQ(store->GetInt("int.min", 5), INT_MIN);
    EXPECT_EQ(store->GetFloat("volume"), 0.35f);
    EXPECT_EQ(store->GetString("with nul"), std::string("a\0b", 3));
    EXPECT_FALSE(store->HasKey("never written"));
    EXPECT_EQ(store->Get("never written"), std::nullopt);
}

// Writes are seen at once by the store itself, and in the file only once a
// commit has run, whichever way it runs.
struct CommitCase {
    const char* name;
    // Takes the owning pointer, not the store, so that the destructor case can reset it. The
    // pointer may be null afterwards, and the test reads only through InFile from then on.
    std::function<void(std::unique_ptr<KeyValueStore>&)> commit;

    // GoogleTest finds this by argument-dependent lookup and prints the name where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const CommitCase& c, std::ostream* out) { *out << c.name; }
};

class KeyValueStoreCommitTest : public KeyValueStoreTest,
                                public testing::WithParamInterface<CommitCase> {};

TEST_P(KeyValueStoreCommitTest, PendingWritesReachTheFileAtTheCommit) {
    auto store = Open();
    store->SetInt("Rate", 1);
    store->SetString("ModeInfo_1", "1:3&2:1&");
    store->SetFloat("speed", 2.5f);
    EXPECT_EQ(store->GetInt("Rate"), 1);
    EXPECT_EQ(store->GetString("ModeInfo_1"), "1:3&2:1&");
    // Without this check a store that wrote straight to the file would pass all three cases.
    EXPECT_EQ(InFile("Rate"), std::nullopt);

    GetParam().commit(store);
    EXPECT_EQ(InFile("Rate"), std::optional<Value>(1));
    EXPECT_EQ(InFile("ModeInfo_1"), std::optional<Value>(std::string("1:3&2:1&")));
    EXPECT_EQ(InFile("speed"), std::optional<Value>(2.5f));
}

// The last argument names each case after its way to commit. GoogleTest takes only letters, digits
// and underscores in such names, and no name twice.
INSTANTIATE_TEST_SUITE_P(
    Ways, KeyValueStoreCommitTest,
    testing::Values(CommitCase{"EndFrame", [](auto& store) { store->EndFrame(); }},
                    CommitCase{"Flush", [](auto& store) { store->Flush(); }},
                    CommitCase{"Destructor", [](auto& store) { store.reset(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KeyValueStoreTest, DeletesLandLikeWrites) {
    auto store = Open();
    store->SetInt("a", 1);
    store->SetInt("b", 2);
    store->SetInt("c", 3);
    store->EndFrame();

    store->DeleteKey("a");
    // Shares a commit with the delete of "a", to show that deleting an unknown key does not keep
    // the other delete from landing.
    store->DeleteKey("never written");
    EXPECT_FALSE(store->HasKey("a"));
    // The store already hides the key while the file still has it, since the delete waits for the
    // commit.
    EXPECT_EQ(InFile("a"), std::optional<Value>(1));
    store->EndFrame();
    EXPECT_EQ(InFile("a"), std::nullopt);

    // DeleteAll also drops what is not written yet; a write after it stays.
    store->SetInt("pending", 4);
    store->DeleteAll();
    EXPECT_TRUE(store->Keys().empty());
    store->SetInt("after", 5);
    store->EndFrame();
    // "b" and "c" were in the file and "pending" only in memory; DeleteAll has to clear both
    // places.
    EXPECT_EQ(Open()->Keys(), std::vector<std::string>{"after"});
}

TEST_F(KeyValueStoreTest, KeysAreSortedAndIncludePendingOnes) {
    auto store = Open();
    store->SetInt("b", 1);
    store->EndFrame();
    store->SetInt("a", 1);
    store->SetInt("C", 1);
    store->SetInt("b10", 1);
    // "b" comes from the file and the rest from pending writes, so Keys has to merge the two. The
    // order is by byte value: "C" (0x43) before "a" (0x61), and "b" before the longer "b10".
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"C", "a", "b", "b10"}));
}

TEST_F(KeyValueStoreTest, TypedReadOfAnotherTypeIsTheDefault) {
    auto store = Open();
    store->SetInt("int", 7);
    store->SetFloat("float", 1.5f);
    store->SetString("text", "12");
    // Nothing is converted: the text "12" does not read as the int 12, nor the int 7 as 7.0. The
    // check runs on the store that wrote the values and again on one that read them from the file,
    // so the types have to be kept there too.
    const auto check = [](const KeyValueStore& s) {
        EXPECT_EQ(s.GetFloat("int", -1.0f), -1.0f);
        EXPECT_EQ(s.GetString("int", "def"), "def");
        EXPECT_EQ(s.GetInt("float", -1), -1);
        EXPECT_EQ(s.GetString("float", "def"), "def");
        EXPECT_EQ(s.GetInt("text", -1), -1);
        EXPECT_EQ(s.GetFloat("text", -1.0f), -1.0f);
        EXPECT_EQ(s.GetInt("missing", 9), 9);
    };
    check(*store);
    // Destroying the store commits the pending values, so this has to come before the file is
    // opened again.
    store.reset();
    check(*Open());
}

TEST_F(KeyValueStoreTest, RewritingAKeyChangesItsType) {
    auto store = Open();
    store->SetInt("k", 1);
    store->EndFrame();
    store->SetString("k", "now text");
    store->EndFrame();
    EXPECT_EQ(InFile("k"), std::optional<Value>(std::string("now text")));
    EXPECT_EQ(store->GetInt("k", -1), -1);
}

TEST_F(KeyValueStoreTest, NewFilesAndFoldersAreTheOwnersOnly) {
    file = folder / "new" / "deeper" / "save.db";
    auto store = Open();
    store->SetInt("Sound", 1);
    // The commit makes SQLite create the -wal file. The store stays open through the checks
    // because SQLite removes that file when the last connection closes.
    store->EndFrame();
    const auto mode = [](const std::filesystem::path& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        // Masks out the file type but keeps the set-user-ID, set-group-ID and sticky bits, so a
        // stray one of those would fail the comparison as well.
        return info.st_mode & 07777;
    };
    EXPECT_EQ(mode(folder / "new"), 0700u);
    EXPECT_EQ(mode(folder / "new" / "deeper"), 0700u);
    EXPECT_EQ(mode(file), 0600u);
    // SQLite gives its side files the database's mode.
    EXPECT_EQ(mode(file.string() + "-wal"), 0600u);
}

TEST_F(KeyValueStoreTest, FileIsInWalMode) {
    // The temporary store commits and closes at the end of this statement. WAL mode is recorded in
    // the database file itself, so a plain connection opened later still reports it.
    Open()->SetInt("Sound", 1);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)), "wal");
    // Comes before the close, because sqlite3_close refuses to close a connection that still has
    // an open statement.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// A damaged file is moved aside (tests/faults); a path where no store can be
// made is an error, and what stands there is left alone.
TEST_F(KeyValueStoreTest, PathThatCannotHoldAStoreIsAnErrorNamingIt) {
    const std::filesystem::path aFile = folder / "plain.txt";
    std::ofstream(aFile) << "not a folder";
    // A regular file stands where a folder would have to be, so neither the folder nor the
    // database can be made.
    const std::filesystem::path underAFile = aFile / "save.db";
    const auto store = KeyValueStore::Open(underAFile);
    ASSERT_FALSE(store.ok());
    EXPECT_NE(store.error().message.find(underAFile.string()), std::string::npos)
        << store.error().message;
    EXPECT_TRUE(std::filesystem::is_regular_file(aFile));
}

TEST_F(KeyValueStoreTest, FailedCommitIsLoggedOnceAndRetried) {
    auto store = Open();
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // Takes the write lock at once, without waiting for a first write, so the store's commits fail
    // until this connection ends its transaction.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::log::Capture capture;
    store->SetInt("Sound", 0);
    store->EndFrame();
    // Tries the same write again and fails again, but must add no second line to the log.
    store->EndFrame();
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("[error] store " + file.string())) << capture.Lines().front();

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing new was set since the failures, so what lands now is the write kept from before.
    store->EndFrame();
    EXPECT_TRUE(capture.Contains("written again"));
    EXPECT_EQ(InFile("Sound"), std::optional<Value>(0));
}

TEST_F(KeyValueStoreTest, StoreInMemoryKeepsEveryValueAndWritesNoFile) {
    const std::filesystem::path workingFolder = std::filesystem::current_path();
    // Moves the process into the empty folder, so that a file created under a relative path would
    // turn up in the check at the end.
    std::filesystem::current_path(folder.path());
    engine::log::Capture capture;
    {
        auto opened = KeyValueStore::OpenInMemory();
        ASSERT_TRUE(opened.ok()) << opened.error().message;
        KeyValueStore& store = *opened.value();
        for (const auto& [key, value] : VALUES) Set(store, key, value);
        store.Flush();
        store.DeleteKey("Sound");
        store.EndFrame();
        for (const auto& [key, value] : VALUES) {
            const std::optional<Value> expected =
                key == "Sound" ? std::nullopt : std::optional(value);
            EXPECT_EQ(store.Get(key), expected) << key;
        }
        EXPECT_TRUE(store.path().empty());
    }
    // The working folder belongs to the whole process, so later tests need it put back.
    std::filesystem::current_path(workingFolder);
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    // Nothing to warn about: no journal to refuse, no commit to fail.
    EXPECT_TRUE(capture.Lines().empty()) << capture.Lines().front();
}

}  // namespace
