/*
 * Keeps typed values in memory and writes the changed ones to an SQLite table in one transaction.
 * Reads are answered from m_values alone; Set and the deletes alter it and note what changed, and
 * EndFrame commits those notes. Flush also syncs the log to disk. Open moves a damaged file aside
 * and carries its readable rows into a fresh one, while OpenOrKeepInMemory goes on without saving
 * when the file cannot be used. Notes are dropped only after a successful commit, so a failed
 * write is tried again at the next one.
 */
#include "platform/store/KeyValueStore.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/log/Log.h"
#include "platform/store/DamagedFile.h"
#include "platform/store/PrivateFiles.h"

namespace engine {

namespace {

// SQLite keeps each value's own type, so the column needs no declared type.
constexpr const char* CREATE_TABLE =
    "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* SELECT_ALL = "SELECT key, value FROM entries";
constexpr const char* UPSERT =
    "INSERT INTO entries (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* DELETE_ONE = "DELETE FROM entries WHERE key = ?1";
constexpr const char* DELETE_ALL = "DELETE FROM entries";

// The stored type must match the one asked for, and nothing is converted: a key holding the int 5
// gives GetFloat(key, 1.5f) its default, 1.5.
template <class T>
T Read(const std::map<std::string, KeyValueStore::Value>& values, const std::string& key, T def) {
    const auto it = values.find(key);
    if (it == values.end()) return def;
    const T* value = std::get_if<T>(&it->second);
    return value != nullptr ? *value : def;
}

void BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    // The text outlives the step: every statement is reset right after it.
    sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void BindValue(sqlite3_stmt* statement, int index, const KeyValueStore::Value& value) {
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(statement, index, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        // Widening a float to double is exact, so ColumnValue's narrowing gives back the same
        // float.
        sqlite3_bind_double(statement, index, *f);
    } else {
        BindText(statement, index, std::get<std::string>(value));
    }
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    // The text is fetched before its byte count, since fetching may convert the value. Using the
    // count rather than a terminator keeps zero bytes inside a text.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    if (text == nullptr) return {};
    return {text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))};
}

// The row's value as this store wrote it, or none for a row it cannot have
// written.
std::optional<KeyValueStore::Value> ColumnValue(sqlite3_stmt* statement, int column) {
    switch (sqlite3_column_type(statement, column)) {
        case SQLITE_INTEGER: {
            const sqlite3_int64 i = sqlite3_column_int64(statement, column);
            // SQLite integers have 64 bits; 2147483648 would change its value as an int, so it
            // counts as a row this store did not write.
            if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) break;
            return static_cast<int>(i);
        }
        case SQLITE_FLOAT:
            return static_cast<float>(sqlite3_column_double(statement, column));
        // SQLite turns a bound NaN into NULL, and only SetFloat can bind one.
        case SQLITE_NULL:
            return std::numeric_limits<float>::quiet_NaN();
        case SQLITE_TEXT:
            return ColumnText(statement, column);
        default:
            break;
    }
    return std::nullopt;
}

}  // namespace

void KeyValueStore::DatabaseCloser::operator()(sqlite3* db) const {
    // With the v2 close, statements still open delay the closing until they are finalized, so the
    // order in which they and the connection are destroyed does not matter.
    sqlite3_close_v2(db);
}

void KeyValueStore::StatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

Expected<std::unique_ptr<KeyValueStore>> KeyValueStore::Open(const std::filesystem::path& file) {
    bool damaged = false;
    auto opened = OpenFile(file, damaged);
    // Only damage leads on to the move. After a lock or a permission error the file stays in place
    // and the caller gets the error.
    if (opened || !damaged) return opened;
    auto aside = MoveDamagedAside(file);
    if (!aside) {
        return Error{opened.error().message + "; the damaged file is kept as it is (" +
                     aside.error().message + ")"};
    }
    // OpenFile has closed its connection by now, and the rows are read from the moved copy, so the
    // fresh file can take the old name.
    const std::map<std::string, Value> salvaged = ReadableRows(*aside);
    log::Error(
        "{}; the damaged store is kept as {} and the game starts with a fresh one, holding the "
        "{} records that could still be read",
        opened.error().message, aside->string(), salvaged.size());
    auto fresh = OpenFile(file, damaged);
    if (!fresh) return fresh;
    KeyValueStore& store = *fresh.value();
    store.m_damagedCopy = std::move(aside).value();
    // Set marks each row as changed, which is what makes the Flush below write them all, in one
    // transaction.
    for (const auto& [key, value] : salvaged) store.Set(key, value);
    store.Flush();
    return fresh;
}

std::map<std::string, KeyValueStore::Value> KeyValueStore::ReadableRows(
    const std::filesystem::path& file) {
    std::map<std::string, Value> rows;
    std::error_code error;
    const std::filesystem::path index = file.string() + "-shm";
    const bool hadIndex = std::filesystem::exists(index, error);
    // A logged file on a read-only disk opens only as one that cannot
    // change (its log, if any, then unread).
    std::string immutable = "file:";
    // These characters have a meaning in a URI: unescaped, a '#' would cut the name short.
    // "a#1.db" becomes "file:a%231.db?immutable=1".
    for (const char c : file.string()) {
        if (c == '%' || c == '?' || c == '#') {
            immutable += fmt::format("%{:02x}", static_cast<unsigned char>(c));
        } else {
            immutable += c;
        }
    }
    immutable += "?immutable=1";
    // The plain name comes first because it also reads the log; the immutable form is tried only
    // if no query could be prepared that way.
    for (const std::string& name : {file.string(), immutable}) {
        sqlite3* raw = nullptr;
        const int rc =
            sqlite3_open_v2(name.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const Database db(raw);
        // SQLite may not touch the file until the first query, so a successful open proves little;
        // preparing the SELECT is the real test.
        if (rc != SQLITE_OK) continue;
        // In key order up to the first page that cannot be read, then
        // backwards down to the last: a damaged page in the middle costs
        // only its own rows.
        bool readable = false;
        // With keys a to f and the page of c and d unreadable, the first pass gives a and b, the
        // second f and e.
        for (const char* sql : {"SELECT key, value FROM entries ORDER BY key",
                                "SELECT key, value FROM entries ORDER BY key DESC"}) {
            sqlite3_stmt* select = nullptr;
            if (sqlite3_prepare_v2(db.get(), sql, -1, &select, nullptr) != SQLITE_OK) break;
            readable = true;
            const Statement finalized(select);
            while (sqlite3_step(select) == SQLITE_ROW) {
                std::optional<Value> value = ColumnValue(select, 1);
                // emplace leaves a key that is already there alone, so on an intact file the
                // second pass adds nothing.
                if (sqlite3_column_type(select, 0) == SQLITE_TEXT && value)
                    rows.emplace(ColumnText(select, 0), std::move(*value));
            }
        }
        if (readable) break;
    }
    // Reading a logged file made its index; the file is left as it was.
    if (!hadIndex) std::filesystem::remove(index, error);
    return rows;
}

Expected<std::unique_ptr<KeyValueStore>> KeyValueStore::OpenOrKeepInMemory(
    const std::filesystem::path& file) {
    auto opened = Open(file);
    std::string why;
    std::error_code error;
    if (!opened) {
        // From here the store works on an empty database in memory, and the reason is kept for the
        // log and for later commits.
        why = opened.error().message;
        opened = OpenInMemory();
        if (!opened) return opened;
        // What the file holds is still the player's to see, unsaved.
        if (std::filesystem::is_regular_file(file, error))
            opened.value()->m_values = ReadableRows(file);
    } else if (sqlite3_db_readonly(opened.value()->m_db.get(), "main") == 1) {
        // SQLite opens a file it may not write read-only, without an error:
        // the progress in it is the player's, and is kept on, unsaved.
        why = "cannot write store " + file.string() + ": the file or its folder is read-only";
    }
    if (why.empty()) return opened;
    KeyValueStore& store = *opened.value();
    store.m_path = file;
    // A reason here makes Commit refuse to write, so changes gather in m_changed and FlushAtQuit
    // can count them. Rows read from the file above did not pass through Set and are not among
    // them.
    store.m_unavailable = why;
    store.m_commitFailing = true;  // logged here, not again at the first commit
    log::Error("{}; the progress of this session is kept in memory only and is lost at quit", why);
    return opened;
}

Expected<std::unique_ptr<KeyValueStore>> KeyValueStore::OpenFile(const std::filesystem::path& file,
                                                                 bool& damaged) {
    // Open passes the same variable for its second try, so a result from the first must not
    // linger.
    damaged = false;
    const auto openError = [&file](const std::string& why) {
        return Error{"cannot open store " + file.string() + ": " + why};
    };
    if (file.has_parent_path()) {
        if (Status s = CreatePrivateFolders(file.parent_path()); !s)
            return openError(s.error().message);
    }
    std::error_code error;
    // symlink_status looks at the link itself, so even a link to a good database counts as
    // something other than a file.
    const auto type = std::filesystem::symlink_status(file, error).type();
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular) {
        damaged = true;
        return openError("something other than a file stands in its place");
    }
    // The file has to exist before the open below, which does not ask SQLite to create it. An
    // empty file is a valid, empty database.
    if (Status s = CreatePrivateFile(file); !s) return openError(s.error().message);

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);  // closed on every path, even when opening failed
    // SQLite usually hands out a connection even on failure, and it holds the fuller message;
    // without one, only the code's general text is left.
    if (rc != SQLITE_OK)
        return openError(raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc));
    sqlite3_busy_timeout(db.get(), LOCK_WAIT_MS);

    std::unique_ptr<KeyValueStore> store(new KeyValueStore(file, std::move(db)));
    // The order matters: the pages are checked before Prepare changes anything, and Load needs the
    // table Prepare creates. The first failure ends the loop.
    for (Status (KeyValueStore::*step)() :
         {&KeyValueStore::QuickCheck, &KeyValueStore::Prepare, &KeyValueStore::Load}) {
        if (Status s = (store.get()->*step)(); !s) {
            // Asked before the store is destroyed, since the answer comes from its connection's
            // last error.
            damaged = store->FailedOnDamage();
            return openError(s.error().message);
        }
    }
    return store;
}

Expected<std::unique_ptr<KeyValueStore>> KeyValueStore::OpenInMemory() {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE, nullptr);
    Database db(raw);
    if (rc != SQLITE_OK) {
        return Error{std::string("cannot open a store in memory: ") +
                     (raw != nullptr ? sqlite3_errmsg(raw) : sqlite3_errstr(rc))};
    }
    // The empty path tells Prepare that no WAL is expected. A new database has no pages to check
    // and no rows to load, so Prepare is the one step run.
    std::unique_ptr<KeyValueStore> store(new KeyValueStore({}, std::move(db)));
    if (Status s = store->Prepare(); !s)
        return Error{"cannot open a store in memory: " + s.error().message};
    return store;
}

KeyValueStore::KeyValueStore(std::filesystem::path path, Database db)
    : m_path(std::move(path)), m_db(std::move(db)) {}

KeyValueStore::~KeyValueStore() {
    // Writes what is still pending; a failure can only be logged here, so a caller that needs to
    // know uses FlushAtQuit first.
    Flush();
}

bool KeyValueStore::FailedOnDamage() const {
    // This is the code of the latest failed call, so no other SQLite call should come between the
    // failure and this question. A bad quick check is no SQLite error, hence the separate flag.
    const int code = sqlite3_errcode(m_db.get());
    return m_quickCheckFailed || code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

Status KeyValueStore::QuickCheck() {
    // A cut file can open with no error and no rows: only reading every page
    // shows it. A save is a few pages, so this costs next to nothing.
    sqlite3_stmt* raw = nullptr;
    // The 3 limits how many problems are listed, which keeps the message short.
    if (sqlite3_prepare_v2(m_db.get(), "PRAGMA quick_check(3)", -1, &raw, nullptr) != SQLITE_OK)
        return Error{sqlite3_errmsg(m_db.get())};
    const Statement check(raw);
    std::string verdict;
    int rc = SQLITE_OK;
    // An intact file gives the single row "ok"; otherwise each row is a problem, and they are
    // joined with "; " into one message.
    while ((rc = sqlite3_step(check.get())) == SQLITE_ROW) {
        if (!verdict.empty()) verdict += "; ";
        verdict += ColumnText(check.get(), 0);
    }
    if (rc != SQLITE_DONE) return Error{sqlite3_errmsg(m_db.get())};
    if (verdict == "ok") return Ok();
    // A problem's text can span lines, and the log entry should stay on one.
    std::replace(verdict.begin(), verdict.end(), '\n', ' ');
    m_quickCheckFailed = true;
    return Error{"the file is damaged: " + verdict};
}

Status KeyValueStore::Prepare() {
    const auto prepare = [this](const char* sql, Statement& into) -> Status {
        sqlite3_stmt* raw = nullptr;
        const int rc =
            sqlite3_prepare_v3(m_db.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        // Stored before the result is looked at, so the statement has an owner on both paths;
        // after a failure it is null.
        into.reset(raw);
        if (rc != SQLITE_OK) return Error{sqlite3_errmsg(m_db.get())};
        return Ok();
    };
    const auto runOnce = [&](const char* sql) -> Status {
        Statement statement;
        if (Status s = prepare(sql, statement); !s) return s;
        return Run(statement.get());
    };

    // The first statement is where a file that is not a database shows.
    Statement journalMode;
    if (Status s = prepare("PRAGMA journal_mode = WAL", journalMode); !s) return s;
    // The answer is a row naming the mode now in force, and a refused change is no error, so the
    // name itself has to be compared.
    if (sqlite3_step(journalMode.get()) != SQLITE_ROW) return Error{sqlite3_errmsg(m_db.get())};
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journalMode.get(), 0));
    // A store in memory has no file to keep a log for.
    if (!m_path.empty() && (mode == nullptr || std::string_view(mode) != "wal")) {
        // Commits stay atomic with a rollback journal; only Flush's extra
        // sync has no WAL to act on.
        log::Warning("store {}: the file system refused the WAL journal; using \"{}\"",
                     m_path.string(), mode == nullptr ? "" : mode);
    }
    // Released only now because `mode` points into this statement's row.
    journalMode.reset();

    // The table must exist before the statements below are prepared, as SQLite resolves table
    // names at that point.
    for (const char* sql : {"PRAGMA synchronous = NORMAL", CREATE_TABLE}) {
        if (Status s = runOnce(sql); !s) return s;
    }
    // BEGIN IMMEDIATE takes the write lock at once, so any wait for another writer happens before
    // the first row is written.
    const std::pair<const char*, Statement*> statements[] = {
        {"BEGIN IMMEDIATE", &m_begin}, {"COMMIT", &m_commit},   {"ROLLBACK", &m_rollback},
        {UPSERT, &m_upsert},           {DELETE_ONE, &m_delete}, {DELETE_ALL, &m_deleteAll},
    };
    for (const auto& [sql, statement] : statements) {
        if (Status s = prepare(sql, *statement); !s) return s;
    }
    return Ok();
}

Status KeyValueStore::Load() {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), SELECT_ALL, -1, &raw, nullptr) != SQLITE_OK) {
        return Error{sqlite3_errmsg(m_db.get())};
    }
    const Statement select(raw);
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::optional<Value> value = ColumnValue(select.get(), 1);
        // A skipped row is missing from memory but stays in the file, and the rest still load.
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT || !value) {
            log::Warning("store {}: a row of an unknown type was skipped", m_path.string());
            continue;
        }
        m_values.emplace(ColumnText(select.get(), 0), std::move(*value));
    }
    // The loop ends on an error as well as after the last row; without this test, a half-read file
    // would pass as complete.
    if (rc != SQLITE_DONE) return Error{sqlite3_errmsg(m_db.get())};
    return Ok();
}

bool KeyValueStore::HasKey(const std::string& key) const {
    return m_values.contains(key);
}

int KeyValueStore::GetInt(const std::string& key, int def) const {
    return Read(m_values, key, def);
}

float KeyValueStore::GetFloat(const std::string& key, float def) const {
    return Read(m_values, key, def);
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& def) const {
    return Read(m_values, key, def);
}

std::optional<KeyValueStore::Value> KeyValueStore::Get(const std::string& key) const {
    const auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

std::vector<std::string> KeyValueStore::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(m_values.size());
    for (const auto& entry : m_values) keys.push_back(entry.first);
    return keys;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    Set(key, value);
}

void KeyValueStore::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

void KeyValueStore::Set(const std::string& key, Value value) {
    // Game code rewrites whole records on every change; an unchanged value
    // must not cost a transaction.
    const auto it = m_values.find(key);
    // The comparison includes the type, so the float 1.0 replaces the int 1. A NaN never equals
    // itself and is written again on each Set.
    if (it != m_values.end() && it->second == value) return;
    m_values.insert_or_assign(key, std::move(value));
    // Only the key is noted and the value is looked up at commit, so ten changes to one key
    // between commits write one row.
    m_changed.insert(key);
}

// A key that is in m_changed but no longer in m_values is how WriteChanges recognises a row to
// delete.
void KeyValueStore::DeleteKey(const std::string& key) {
    // A key missing from memory is missing from the file or already going.
    if (m_values.erase(key) > 0) m_changed.insert(key);
}

void KeyValueStore::DeleteAll() {
    m_values.clear();
    // Earlier notes are covered by the wipe. Keys set from now on are noted again and written
    // after it.
    m_changed.clear();
    m_deleteAllPending = true;
}

void KeyValueStore::EndFrame() {
    const Status committed = Commit();
    if (!committed) {
        // A failure that lasts is logged once, not on each frame.
        if (!m_commitFailing) log::Error(committed.error().message);
        m_commitFailing = true;
        // While writing fails, later frames try without waiting, so a lock held elsewhere does not
        // stall the game each time. The first success restores the wait.
        sqlite3_busy_timeout(m_db.get(), 0);
    } else if (m_commitFailing) {
        log::Info("store {} written again", m_path.string());
        m_commitFailing = false;
        sqlite3_busy_timeout(m_db.get(), LOCK_WAIT_MS);
    }
}

Status KeyValueStore::FlushAtQuit() {
    // An earlier failure may have set the wait to zero; the last attempt gets its own.
    sqlite3_busy_timeout(m_db.get(), QUIT_WAIT_MS);
    Flush();
    if (!HasUnwritten()) return Ok();
    // A pending DeleteAll counts as one more key: three changed keys and a wipe are reported as 4.
    Error unwritten{fmt::format(
        "store {}: {} changed keys could not be written before quitting; the progress they "
        "hold is lost{}",
        m_path.string(), m_changed.size() + (m_deleteAllPending ? 1 : 0),
        m_unavailable.empty() ? "" : " (" + m_unavailable + ")")};
    log::Error(unwritten.message);
    return unwritten;
}

void KeyValueStore::Flush() {
    EndFrame();
    // Set by a commit and cleared by a successful sync, so a Flush with nothing new skips the
    // disk, and after a failed sync the next Flush tries again.
    if (!m_unsynced) return;
    if (Status s = SyncLog(); !s) {
        log::Error(s.error().message);
        return;
    }
    m_unsynced = false;
}

Status KeyValueStore::Commit() {
    if (m_changed.empty() && !m_deleteAllPending) return Ok();
    if (!m_unavailable.empty()) return Error{m_unavailable};
    if (Status s = Run(m_begin.get()); !s) return s;
    if (Status s = WriteChanges(); !s) {
        (void)Run(m_rollback.get());
        return s;
    }
    // A COMMIT that fails, for instance on a lock, can leave the transaction open; without the
    // rollback the next BEGIN would fail too.
    if (Status s = Run(m_commit.get()); !s) {
        (void)Run(m_rollback.get());
        return s;
    }
    // Reached only once the file has the changes. The returns above leave the notes whole, so the
    // next Commit writes the full set again.
    m_changed.clear();
    m_deleteAllPending = false;
    m_unsynced = true;
    return Ok();
}

Status KeyValueStore::WriteChanges() {
    // The wipe runs first in the same transaction; after the rows, it would delete the keys set
    // since DeleteAll.
    if (m_deleteAllPending) {
        if (Status s = Run(m_deleteAll.get()); !s) return s;
    }
    for (const std::string& key : m_changed) {
        // The value is the one in memory now, and a key that is gone from there is deleted from
        // the table.
        const auto it = m_values.find(key);
        sqlite3_stmt* statement = it != m_values.end() ? m_upsert.get() : m_delete.get();
        BindText(statement, 1, key);
        if (it != m_values.end()) BindValue(statement, 2, it->second);
        if (Status s = Run(statement); !s) return s;
    }
    return Ok();
}

Status KeyValueStore::SyncLog() {
    // Commits under synchronous=NORMAL are written to the WAL file but not
    // synced; syncing that one file makes every commit so far durable.
    sqlite3_file* wal = nullptr;
    if (sqlite3_file_control(m_db.get(), "main", SQLITE_FCNTL_JOURNAL_POINTER, &wal) != SQLITE_OK) {
        return DatabaseError("the journal could not be reached");
    }
    if (wal == nullptr || wal->pMethods == nullptr) return Ok();  // no WAL: nothing waits
    if (wal->pMethods->xSync(wal, SQLITE_SYNC_NORMAL) != SQLITE_OK) {
        return DatabaseError("the journal could not be synced");
    }
    return Ok();
}

Status KeyValueStore::Run(sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    // The message is taken before the reset, which may replace it.
    std::optional<Error> failure;
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) failure = DatabaseError("a statement failed");
    sqlite3_reset(statement);
    // The bindings point at the caller's text without copying it, so they must not outlast this
    // call.
    sqlite3_clear_bindings(statement);
    if (failure) return *failure;
    return Ok();
}

Error KeyValueStore::DatabaseError(std::string_view what) const {
    return Error{"store " + m_path.string() + ": " + std::string(what) + ": " +
                 sqlite3_errmsg(m_db.get())};
}

}  // namespace engine
