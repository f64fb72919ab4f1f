#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "sysutils/exceptions.h"

// The database engine's interface: what the dataset asks of a table driver.
// A driver is a shared library loaded at run time (see engineloader.h); it
// keeps a whole table in memory while it is open and writes every change
// through to its files. It knows nothing of fields' display or validation:
// that is the dataset's job.
namespace db {

// An error of the engine itself: a file that cannot be opened, created or
// written, a table that is busy or not of the expected kind, a key violation.
class EDBEngineError : public sysutils::Exception {
public:
    using Exception::Exception;
};

// The refusal of a table whose bytes do not add up: a truncated file, a
// broken chain of blocks, a value no field can hold. Engine::inspectDamaged
// tells what of it can be saved.
class EDBDamagedTable : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
};

// A save that put the table in place but not all that goes with it: its
// index, or the flush that makes it survive a power cut. The table's file
// holds the changes; the message says what was saved and what was not.
class EDBPartlySaved : public EDBEngineError {
public:
    using EDBEngineError::EDBEngineError;
};

enum class FieldType {
    Alpha,
    Date,
    Short,
    Long,
    Number,
    Currency,
    Logical,
    AutoInc,
    Time,       // milliseconds since midnight, held as int32
    Timestamp,  // milliseconds, days numbered as for Date, held as double
    Bytes,      // raw bytes of a fixed length, held as string
};

struct FieldDef {
    std::string name;
    FieldType type = FieldType::Number;
    int size = 0;  // characters for Alpha, bytes for Bytes; 0 for the fixed-size types
};

struct IndexDef {
    std::string name;
    std::vector<std::string> fields;
    bool primary = false;
    bool unique = false;
};

// A calendar day as the engine counts it: day 1 is 1 January of year 1
// (proleptic Gregorian calendar).
struct Date {
    std::int32_t days = 0;
    friend bool operator==(Date, Date) = default;
    friend auto operator<=>(Date, Date) = default;
};

// Day 1 of the engine's count is 0001-01-01, which lies 719162 days before
// the system clock's epoch 1970-01-01.
inline constexpr std::int32_t kEngineDayOfUnixEpoch = 719163;

constexpr Date ToEngineDate(std::chrono::sys_days day) {
    return Date{static_cast<std::int32_t>(day.time_since_epoch().count()) + kEngineDayOfUnixEpoch};
}

constexpr std::chrono::sys_days FromEngineDate(Date date) {
    return std::chrono::sys_days{std::chrono::days{date.days - kEngineDayOfUnixEpoch}};
}

// One field's value; monostate is an empty (null) field. Short, Long,
// AutoInc and Time hold int32, Number, Currency and Timestamp double,
// Logical bool, Alpha and Bytes string.
using FieldValue = std::variant<std::monostate, std::string, double, std::int32_t, bool, Date>;
using Record = std::vector<FieldValue>;

// An open table, locked against other writers until it is destroyed (a
// table open for viewing only takes no lock). Records are held in
// primary-key order (file order for a table without a key). Changes are
// made in memory; save() writes them all at once, so that one user action
// reaches the disk whole or not at all.
class Table {
public:
    virtual ~Table() = default;

    virtual const std::vector<FieldDef>& fields() const = 0;
    virtual std::size_t recordCount() const = 0;
    // A copy: a driver may keep its records in a form of its own.
    virtual Record record(std::size_t index) const = 0;

    // Each returns the record's position in key order after the change.
    // A duplicate key throws EDBEngineError("Key violation.") and changes
    // nothing; so does any change to a table open for viewing only.
    virtual std::size_t insert(const Record& record) = 0;
    virtual std::size_t update(std::size_t index, const Record& record) = 0;
    virtual void remove(std::size_t index) = 0;
    // Inserts many records as one change: all of them, or none when a key
    // is stored already or comes twice ("Key violation."). A driver may do
    // it faster than one insert after another.
    virtual void insertAll(const std::vector<Record>& records) {
        std::vector<std::size_t> done;
        try {
            for (const Record& record : records) {
                done.push_back(insert(record));
            }
        } catch (...) {
            // Each position was right when it was made; later ones are undone first.
            for (auto at = done.rbegin(); at != done.rend(); ++at) {
                remove(*at);
            }
            throw;
        }
    }

    // Writes every change so far to the table's files and flushes them to
    // disk: once it returns they survive a power cut. A crash or a failure
    // part way leaves files that open as the table before the save or after
    // it. After a failure the changes are still in memory.
    virtual void save() = 0;
    // Drops the changes made since the last save (or the open): the table
    // in memory is again what its files hold.
    virtual void revert() = 0;
    // A table whose file nobody may write is open for viewing only.
    virtual bool readOnly() const = 0;
};

// What recovery can save of a damaged log: how many entries, from when to when.
struct DamagedLog {
    std::size_t entries = 0;
    Date first;
    Date last;
};

// A table's lock held without the table open, for a change made to its
// files past the engine (a restore). The lock goes with it.
class TableHold {
public:
    virtual ~TableHold() = default;
};

class Engine {
public:
    virtual ~Engine() = default;

    // Takes the table's lock as open() does, without reading the table,
    // which may be damaged. Throws EDBEngineError when another program
    // holds it.
    virtual std::unique_ptr<TableHold> hold(const std::string& path) = 0;

    // Opens and locks an existing table for reading and writing.
    virtual std::unique_ptr<Table> open(const std::string& path) = 0;

    // Creates an empty table, replacing any existing table of that name.
    virtual void create(const std::string& path, const std::vector<FieldDef>& fields,
                        const std::vector<IndexDef>& indexes) = 0;

    // What can be saved of the table at path when it is a weight log that
    // open() refuses as damaged and at least one of its entries can be read;
    // nullopt for anything else: a missing file, a table open in another
    // program, a password-protected table, another kind of table, a sound log.
    virtual std::optional<DamagedLog> inspectDamaged(const std::string& path) = 0;

    // Recovers what inspectDamaged counts: the damaged files are moved aside
    // (never deleted or overwritten) and a new log of the saved entries takes
    // their place. Throws EDBEngineError when there is nothing to recover.
    virtual void recover(const std::string& path) = 0;
};

}  // namespace db

// The one symbol a driver library exports: its engine, owned by the library.
extern "C" db::Engine* BodelogDatabaseEngine();
