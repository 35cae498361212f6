#pragma once
// The player's persistent key-value store: string keys; integer, float and
// text values; one SQLite file.
//
// The whole store is held in memory (saves are a few kilobytes), so reads
// never touch the file and see every write at once. Writes are only noted
// and land in the file together, in one transaction, at EndFrame (the frame
// loop calls it at the end of every frame), or at once on Flush and when the
// store is destroyed.
//
// Durability: the file is kept in WAL mode with synchronous=NORMAL, so a
// commit is in the operating system's hands when EndFrame returns and an
// application crash after it loses nothing; Flush also syncs the log to the
// disk, so what was flushed survives a power cut too.
//
// Main thread only.

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Expected.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
public:
    using Value = std::variant<int, float, std::string>;

    // Opens the file, creating it (0600) and its missing folders (0700) when
    // absent. A damaged file (one SQLite's quick check faults, one that is
    // not a database, a folder in its place) is moved aside under a new name
    // (see MoveDamagedAside), logged, and a fresh store opened in its place,
    // holding (and written with) every record that can still be read of the
    // damaged one; damagedCopy() then names where it went. Anything else that keeps the
    // file from opening (a folder that cannot be made, a lock held past the
    // wait) is an error naming the path, and the file is left as it is.
    static Expected<std::unique_ptr<KeyValueStore>> Open(const std::filesystem::path& file);
    // Open, or where the file cannot be opened or written at all (a save
    // folder that cannot be made, a read-only one, a full disk), a store
    // that keeps the session's progress in memory only: it holds what could
    // still be read of the file, unavailable() says why it cannot write
    // (logged once), every commit fails, and FlushAtQuit is the error that
    // says what was lost. An error only when not even memory will do.
    static Expected<std::unique_ptr<KeyValueStore>> OpenOrKeepInMemory(
        const std::filesystem::path& file);
    // An empty store that lives in memory only: commits and flushes write
    // nowhere. Its path is empty.
    static Expected<std::unique_ptr<KeyValueStore>> OpenInMemory();
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    bool HasKey(const std::string& key) const;
    // A typed read of an absent key, or of a key holding another type, is `def`.
    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    std::optional<Value> Get(const std::string& key) const;
    // Every key, in byte order.
    std::vector<std::string> Keys() const;

    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    // Removes every key, those not yet written included.
    void DeleteAll();

    // Writes what changed since the last commit, in one transaction. A commit
    // that fails (disk full, file locked) is logged and tried again at the
    // next EndFrame or Flush; nothing is lost from memory.
    void EndFrame();
    // EndFrame, then waits until the file is on the disk.
    void Flush();
    // The flush at quit: waits longer for another program's lock, and is an
    // error (logged too) when changes the game made still could not land.
    Status FlushAtQuit();
    // Changes made in memory that are not in the file yet.
    bool HasUnwritten() const { return !m_changed.empty() || m_deleteAllPending; }

    const std::filesystem::path& path() const { return m_path; }
    // Where Open moved a damaged file it found; empty when it found none.
    const std::filesystem::path& damagedCopy() const { return m_damagedCopy; }
    // Why nothing can be written to the file (OpenOrKeepInMemory); empty
    // when it can.
    const std::string& unavailable() const { return m_unavailable; }
    // The last commit failed (the file locked, the disk full, unavailable).
    bool commitFailing() const { return m_commitFailing; }

    // How long a commit waits for a lock another program holds; once a
    // commit has failed, the next ones only try (the frame must go on), and
    // the flush at quit waits QUIT_WAIT_MS.
    static constexpr int LOCK_WAIT_MS = 250;
    static constexpr int QUIT_WAIT_MS = 3000;

private:
    struct DatabaseCloser {
        void operator()(sqlite3* db) const;
    };
    struct StatementFinalizer {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, DatabaseCloser>;
    using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

    KeyValueStore(std::filesystem::path path, Database db);
    // Open, short of moving a damaged file aside; `damaged` says whether the
    // failure was the file's.
    static Expected<std::unique_ptr<KeyValueStore>> OpenFile(const std::filesystem::path& file,
                                                             bool& damaged);
    // The rows of a store file that can still be read (of a damaged one,
    // those on its readable pages), of the types this store writes; the
    // file is only read.
    static std::map<std::string, Value> ReadableRows(const std::filesystem::path& file);
    // Whether the last failure of the database was a damaged file.
    bool FailedOnDamage() const;
    Status QuickCheck();
    Status Prepare();
    Status Load();
    void Set(const std::string& key, Value value);
    Status Commit();
    Status WriteChanges();
    Status SyncLog();
    Status Run(sqlite3_stmt* statement);
    Error DatabaseError(std::string_view what) const;

    std::filesystem::path m_path;
    std::filesystem::path m_damagedCopy;
    Database m_db;
    Statement m_begin;
    Statement m_commit;
    Statement m_rollback;
    Statement m_upsert;
    Statement m_delete;
    Statement m_deleteAll;

    std::map<std::string, Value> m_values;
    // Keys changed since the last commit; a key no longer in m_values is deleted.
    std::set<std::string> m_changed;
    bool m_deleteAllPending = false;
    // Committed but perhaps not yet on the disk.
    bool m_unsynced = false;
    // So a commit that keeps failing is logged once, not every frame.
    bool m_commitFailing = false;
    bool m_quickCheckFailed = false;
    std::string m_unavailable;
};

}  // namespace engine
