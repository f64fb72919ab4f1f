// The writer and the checker that scripts/soak runs, kills and questions.
//
// `soak_writer write <folder>` takes the actions of soakscript.h on a new
// log <folder>/log.db through the dataset over the driver's code, noting in
// <folder>/status, a shared mapping that outlives a kill, how many actions
// have returned and whether a file is being replaced.
//
// `soak_writer check <folder>` judges what a kill left and prints
// "<verdict> <in-save 0|1> <action in flight>". The verdict is ok, torn (the
// log does not open directly), lost (an entry of an action that had
// returned is missing or changed) or partial (the action in flight left
// only part of its change).

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <iterator>
#include <new>
#include <string>
#include <vector>

#include "csv/importplan.h"
#include "csv/logcsv.h"
#include "db/engine.h"
#include "db/paradox/paradoxengine.h"
#include "db/tdatefield.h"
#include "db/tfloatfield.h"
#include "db/ttable.h"
#include "fileio/filebackend.h"
#include "soakscript.h"
#include "weightlogfields.h"

namespace {

namespace fs = std::filesystem;

// Check reads this mapping as two raw int32 values in this order, so the layout and member order
// must stay as they are.
struct Status {
    std::atomic<std::int32_t> completed{0};
    std::atomic<std::int32_t> inSave{0};
};
// A lock-free 32-bit atomic is a plain word in memory, which the shared mapping and the raw read
// in Check both depend on.
static_assert(std::atomic<std::int32_t>::is_always_lock_free);

Status& MapStatus(const fs::path& file) {
    // Creates the file or reuses an existing one. ftruncate then sets it to exactly the size of
    // Status.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0 || ::ftruncate(fd, sizeof(Status)) != 0) {
        throw std::runtime_error("cannot make " + file.string());
    }
    void* memory = ::mmap(nullptr, sizeof(Status), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    ::close(fd);
    if (memory == MAP_FAILED) {
        throw std::runtime_error("cannot map " + file.string());
    }
    // Placement new constructs Status in the mapping, resetting both counters to 0 even when an
    // earlier run left values there.
    return *new (memory) Status;
}

// Marks the status while a file is being replaced: from its temporary
// file's making to the flush of its folder.
class StatusBackend : public fileio::PosixBackend {
public:
    explicit StatusBackend(Status& status) : status_(status) {}

    int CreateUnique(std::string& pathTemplate) override {
        // Set as the temporary file is created, the start of a replacement.
        status_.inSave = 1;
        return PosixBackend::CreateUnique(pathTemplate);
    }
    int SyncFolder(const fs::path& folder) override {
        const int result = PosixBackend::SyncFolder(folder);
        // Cleared only once the folder is flushed, so a kill anywhere between the two leaves
        // inSave at 1.
        status_.inSave = 0;
        return result;
    }

private:
    Status& status_;
};

std::chrono::sys_days Day(int n) {
    using namespace std::chrono;
    // Day numbers count from a fixed first day, the same one Judge subtracts to turn dates back
    // into numbers.
    return sys_days{year{2024} / January / 1} + days{n};
}

class Writer {
public:
    explicit Writer(const fs::path& folder) : log_((folder / "log.db").string()) {
        // The weight log's fields are attached to the table before any action opens it.
        fields_ = AddWeightLogFields(table_);
    }

    // before is the log as the first i actions leave it. Correction and Delete use it to find the
    // record number of their day.
    void Take(const soak::Action& action, const soak::Entries& before) {
        switch (action.kind) {
            case soak::ActionKind::CreateLog:
                CreateWeightLog(engine_, log_);
                table_.SetTableName(log_);
                table_.Open();
                break;
            case soak::ActionKind::Post:
                Post(action.day, action.weight);
                break;
            case soak::ActionKind::GapFill:
                // The fill posts each day in turn, with controls disabled around the loop.
                table_.DisableControls();
                for (int day = action.day; day < action.day + action.days; ++day) {
                    Post(day, action.weight);
                }
                table_.EnableControls();
                break;
            case soak::ActionKind::Correction:
                table_.SetRecNo(RecNo(before, action.day));
                table_.Edit();
                fields_.weight->SetAsFloat(action.weight);
                table_.Post();
                break;
            case soak::ActionKind::Delete:
                table_.SetRecNo(RecNo(before, action.day));
                table_.Delete();
                break;
            case soak::ActionKind::Import:
                Import(action);
                break;
        }
    }

    void Close() { table_.Close(); }

private:
    static int RecNo(const soak::Entries& entries, int day) {
        // Assumes records are ordered by day, like the map. If day 3 follows entries for days 0, 1
        // and 2, the distance is 3 and the record number is 4. A day absent from entries gives
        // size+1.
        return static_cast<int>(std::distance(entries.begin(), entries.find(day))) + 1;
    }

    // As File > Import takes a file of new days.
    void Import(const soak::Action& action) {
        std::vector<csv::LogEntry> file;
        for (int day = action.day; day < action.day + action.days; ++day) {
            file.push_back({Day(day), action.weight});
        }
        // The current log is read back so the import can be planned against it.
        const std::vector<csv::LogEntry> log = csv::ReadLogEntries(table_);
        csv::ApplyImportPlan(table_, csv::PlanImport(file, log, false));
    }

    void Post(int day, double weight) {
        // Each new day is inserted, its date and weight set, then posted as one record.
        table_.Insert();
        fields_.date->SetAsDateTime(Day(day));
        fields_.weight->SetAsFloat(weight);
        table_.Post();
    }

    std::string log_;
    db::paradox::ParadoxEngine engine_;
    // engine_ is declared above table_, so it exists before the table can ask for it through the
    // lambda.
    db::TTable table_{[this]() -> db::Engine& { return engine_; }};
    WeightLogFields fields_;
};

int Write(const fs::path& folder) {
    Status& status = MapStatus(folder / "status");
    StatusBackend backend(status);
    // Installs the status-marking backend for the rest of Write, so file replacements made while
    // writing set and clear inSave.
    const fileio::ScopedBackend installed(backend);
    Writer writer(folder);
    const auto& script = soak::Script();
    for (std::size_t i = 0; i < script.size(); ++i) {
        writer.Take(script[i], soak::ExpectedAfter(i));
        // Written only after Take returns. A kill during action i therefore leaves completed at i,
        // naming that action as the one in flight.
        status.completed = static_cast<std::int32_t>(i + 1);
    }
    writer.Close();
    return 0;
}

const char* Judge(const fs::path& log, std::size_t completed) {
    if (!fs::exists(log)) {
        // No log at all is fine only while CreateLog has not yet returned.
        return completed == 0 ? "ok" : "torn";
    }
    soak::Entries found;
    try {
        const auto table = db::paradox::ParadoxEngine().open(log.string());
        for (std::size_t i = 0; i < table->recordCount(); ++i) {
            const db::Record record = table->record(i);
            // Column 0 holds the date and column 1 the weight. The day number is the date's
            // distance from Day(0).
            const auto day = db::FromEngineDate(std::get<db::Date>(record.at(0))) - Day(0);
            found[static_cast<int>(day.count())] = std::get<double>(record.at(1));
        }
    } catch (const db::EDBEngineError&) {
        // A log the engine cannot open or read counts as torn.
        return "torn";
    }
    const soak::Entries before = soak::ExpectedAfter(completed);
    const soak::Entries after = soak::ExpectedAfter(completed + 1);
    // The action in flight may have taken no effect yet or all of it, so either whole state is
    // fine.
    if (found == before || found == after) {
        return "ok";
    }
    for (const auto& [day, weight] : before) {
        const auto changed = after.find(day);
        // A day is in flight if the next action changes or removes it. Any other day must still be
        // found with its weight, or an entry from a returned action is lost.
        const bool inFlight = changed == after.end() || changed->second != weight;
        const auto kept = found.find(day);
        if (!inFlight && (kept == found.end() || kept->second != weight)) {
            return "lost";
        }
    }
    // Every returned entry is intact but the log matches neither whole state, so the action in
    // flight applied only part of its change.
    return "partial";
}

int Check(const fs::path& folder) {
    std::int32_t status[2] = {0, 0};
    if (const int fd = ::open((folder / "status").c_str(), O_RDONLY | O_CLOEXEC); fd >= 0) {
        if (::read(fd, status, sizeof status) != static_cast<ssize_t>(sizeof status)) {
            // A status file that is missing or short reads as no actions returned and no save in
            // progress.
            status[0] = status[1] = 0;
        }
        ::close(fd);
    }
    const auto completed = static_cast<std::size_t>(status[0]);
    const auto& script = soak::Script();
    const char* inFlight =
        completed < script.size() ? soak::NameOf(script[completed].kind) : "finished";
    // The second printed value is inSave as the kill left it.
    std::printf("%s %d %s\n", Judge(folder / "log.db", completed), status[1], inFlight);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "write") != 0 && std::strcmp(argv[1], "check") != 0)) {
        // Bad arguments exit with 2, while a thrown error exits with 1, so the soak driver can
        // tell them apart.
        std::fprintf(stderr, "usage: soak_writer write|check <folder>\n");
        return 2;
    }
    try {
        return std::strcmp(argv[1], "write") == 0 ? Write(argv[2]) : Check(argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "soak_writer: %s\n", error.what());
        return 1;
    }
}
