#include "db/paradox/paradoxtable.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "db/indexfile.h"
#include "db/paradox/indexwriter.h"
#include "db/paradox/tablefiles.h"
#include "db/paradox/tablewriter.h"
#include "db/paradox/weightlog.h"

namespace db::paradox {

namespace {

// Checked before the lock, so that opening a missing table leaves no lock
// file behind. A link is followed to the file it names: that file is the
// table, and its index and lock lie beside it.
std::filesystem::path Existing(const std::filesystem::path& dbPath) {
    if (std::filesystem::exists(dbPath) && !std::filesystem::is_regular_file(dbPath)) {
        throw EDBEngineError("Cannot open '" + dbPath.string() +
                             "': it is not a regular file (a folder, a device or a pipe).");
    }
    if (!std::filesystem::is_regular_file(dbPath)) {
        throw EDBEngineError("Cannot open '" + dbPath.string() + "': the file does not exist.");
    }
    return std::filesystem::is_symlink(dbPath) ? std::filesystem::canonical(dbPath) : dbPath;
}

// Nobody may write a table file without any write bit; judged from the
// bits alone, so that it holds for every user, root included.
bool Writable(const std::filesystem::path& dbPath) {
    using std::filesystem::perms;
    const perms writeBits = perms::owner_write | perms::group_write | perms::others_write;
    return (std::filesystem::status(dbPath).permissions() & writeBits) != perms::none;
}

std::optional<TableLock> LockIfWritable(const std::filesystem::path& dbPath) {
    if (!Writable(dbPath)) {
        return std::nullopt;
    }
    return TableLock::Take(dbPath);
}

}  // namespace

ParadoxTable::ParadoxTable(const std::filesystem::path& dbPath)
    : dbPath_(Existing(dbPath)),
      pxPath_(IndexFileFor(dbPath_)),
      fileWritable_(Writable(dbPath_)),
      lock_(LockIfWritable(dbPath_)) {
    if (lock_) {
        RemoveInterruptedSaves(dbPath_, pxPath_);
    }
    // The index is not read: the table in memory is its own index, and the
    // next save writes one that matches. Opening writes nothing, so that a
    // log on a full or read-only disk can still be read.
    log_ = ReadWeightLog(ReadWholeFile(dbPath_), dbPath.string());
}

void ParadoxTable::Create(const std::filesystem::path& dbPath) {
    const TableLock lock(dbPath);
    TableImage image = NewWeightLog();
    const auto px = IndexFileFor(dbPath);
    ReplaceFile(dbPath, WriteTable(image, dbPath.filename().string()));
    ReplaceFile(px, WriteIndex(image, px.filename().string()));
}

Record ParadoxTable::record(std::size_t index) const {
    const WeightEntry& entry = log_.entries.at(index);
    if (entry.weightBlank) {
        return {entry.date, std::monostate{}};
    }
    return {entry.date, entry.weight};
}

// A record the log can hold: a date and a weight, the weight a finite
// number or blank.
WeightEntry ParadoxTable::EntryOf(const Record& record) const {
    if (record.size() != 2 || !std::holds_alternative<Date>(record[0])) {
        throw EDBEngineError("Cannot store a record without a date in '" + dbPath_.string() + "'.");
    }
    const Date date = std::get<Date>(record[0]);
    if (std::holds_alternative<std::monostate>(record[1])) {
        return {date, true, 0.0};
    }
    if (const double* weight = std::get_if<double>(&record[1]); weight && std::isfinite(*weight)) {
        return {date, false, *weight};
    }
    throw EDBEngineError("Cannot store a weight that is not a number in '" + dbPath_.string() +
                         "'.");
}

std::size_t ParadoxTable::KeyPosition(Date key) const {
    const auto& entries = log_.entries;
    const auto at = std::lower_bound(
        entries.begin(), entries.end(), key,
        [](const WeightEntry& stored, Date wanted) { return stored.date < wanted; });
    if (at != entries.end() && at->date == key) {
        throw EDBEngineError("Key violation.");
    }
    return static_cast<std::size_t>(at - entries.begin());
}

void ParadoxTable::CheckWritable() const {
    if (!fileWritable_) {
        throw EDBEngineError("Cannot change '" + dbPath_.string() +
                             "': the file is read-only, so the log is open for viewing only.");
    }
    if (readOnly()) {
        throw EDBEngineError("Cannot change '" + dbPath_.string() +
                             "': it is on a read-only disk or in a folder that cannot be written, "
                             "so the log is open for viewing only.");
    }
}

// The .db goes first: a crash between the two leaves an index that does not
// match, which nothing reads and the next save replaces. Once the .db is in
// place the table on disk is the new one, whatever becomes of its index, and
// a failure after that says so.
void ParadoxTable::WriteFiles() {
    BumpChangeCounter(log_);
    const std::string table = dbPath_.filename().string();
    std::string unflushed;
    try {
        ReplaceFile(dbPath_, WriteTable(log_, table));
    } catch (const ENotFlushed& error) {
        unflushed = error.what();
    }
    std::string indexFailure;
    try {
        ReplaceFile(pxPath_, WriteIndex(log_, pxPath_.filename().string()));
    } catch (const ENotFlushed&) {
        // An index that may not survive a power cut is as good as one that
        // does not match: nothing reads it, and the next save replaces it.
    } catch (const EDBEngineError& error) {
        indexFailure = error.what();
    }
    if (unflushed.empty() && indexFailure.empty()) {
        return;
    }
    std::string message = "Your changes are saved in " + table + ", but ";
    if (!unflushed.empty()) {
        message += "the disk did not confirm that they are stored (" + unflushed +
                   "), so a power cut now could undo them";
    }
    if (!indexFailure.empty()) {
        message += std::string(unflushed.empty() ? "" : "; and ") + "not its index " +
                   pxPath_.filename().string() + " (" + indexFailure +
                   "), which the next change writes again";
    }
    throw EDBPartlySaved(message + ".");
}

std::size_t ParadoxTable::insert(const Record& record) {
    CheckWritable();
    const WeightEntry entry = EntryOf(record);
    auto& entries = log_.entries;
    const auto position = static_cast<std::ptrdiff_t>(KeyPosition(entry.date));
    entries.insert(entries.begin() + position, entry);
    return static_cast<std::size_t>(position);
}

std::size_t ParadoxTable::update(std::size_t index, const Record& record) {
    CheckWritable();
    const WeightEntry entry = EntryOf(record);
    auto& entries = log_.entries;
    if (entries.at(index).date == entry.date) {
        entries[index] = entry;
        return index;
    }
    const std::size_t slot = KeyPosition(entry.date);
    const auto from = static_cast<std::ptrdiff_t>(index);
    const auto to = static_cast<std::ptrdiff_t>(slot > index ? slot - 1 : slot);
    entries.erase(entries.begin() + from);
    entries.insert(entries.begin() + to, entry);
    return static_cast<std::size_t>(to);
}

void ParadoxTable::remove(std::size_t index) {
    CheckWritable();
    auto& entries = log_.entries;
    entries.at(index);
    entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(index));
}

void ParadoxTable::insertAll(const std::vector<Record>& records) {
    CheckWritable();
    std::vector<WeightEntry> batch;
    batch.reserve(records.size());
    for (const Record& record : records) {
        batch.push_back(EntryOf(record));
    }
    std::sort(batch.begin(), batch.end(),
              [](const WeightEntry& a, const WeightEntry& b) { return a.date < b.date; });
    // One merge of two sorted runs, rather than an insert in the middle per record.
    const auto& stored = log_.entries;
    std::vector<WeightEntry> merged;
    merged.reserve(stored.size() + batch.size());
    auto next = stored.begin();
    for (std::size_t i = 0; i < batch.size(); ++i) {
        const Date key = batch[i].date;
        while (next != stored.end() && next->date < key) {
            merged.push_back(*next++);
        }
        const bool repeated = i > 0 && batch[i - 1].date == key;
        if (repeated || (next != stored.end() && next->date == key)) {
            throw EDBEngineError("Key violation.");
        }
        merged.push_back(batch[i]);
    }
    merged.insert(merged.end(), next, stored.end());
    log_.entries = std::move(merged);
}

void ParadoxTable::save() {
    CheckWritable();
    WriteFiles();
}

// The files are read again rather than a copy of the entries kept: that
// would double the memory of every open table for a rare event.
void ParadoxTable::revert() {
    log_ = ReadWeightLog(ReadWholeFile(dbPath_), dbPath_.string());
}

}  // namespace db::paradox
