/*
 * Turns a path into a Source, which is an import kind plus a function that reads it, and wraps
 * that reading into a csv::PathReader. OpenSource picks the route: a folder must be a Fitbit
 * folder, a file whose head looks like a zip is read through its weight file inside, and any other
 * file takes the user's kind or the one detected from its first 64 KiB. Sources with a reader feed
 * a WeighingDays sink that builds the days. The CSV kind has no reader, so its open stream goes to
 * csv::ReadCsv with the settings and the unit of that read.
 */
#include "importers/importread.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "importers/fitbitweight.h"
#include "importers/weighingdays.h"
#include "importers/zipwalker.h"
#include "importers/zipweights.h"

namespace importers {

namespace {

// 64 KiB: how much of a file the kinds' tests get to see.
constexpr std::streamsize kHeadBytes = 1 << 16;

using Reading = std::function<void(WeighingSink& sink, const csv::ReadProgress& progress)>;

// A file or folder opened for reading: the kind it is read as and how;
// read is empty for the CSV reader's kind, which reads in.
struct Source {
    const ImportKind* kind = nullptr;
    // Owns the stream while the Reading lambdas hold a reference to it; moving the unique_ptr does
    // not move the stream, so those references stay good as long as the Source lives.
    std::unique_ptr<std::ifstream> in;
    Reading read;
};

// Opened in binary mode so no line-end translation happens; a failed open throws with errno's
// message.
std::unique_ptr<std::ifstream> Open(const std::string& path) {
    auto in = std::make_unique<std::ifstream>(path, std::ios::binary);
    if (!*in) {
        throw csv::EUnreadableFile(path, std::strerror(errno));
    }
    return in;
}

// The file's first bytes, the stream put back at its start.
std::string Head(std::ifstream& in) {
    // Reads up to kHeadBytes and then shrinks to what was read, so a short file gives a short head
    // and an empty file an empty one.
    std::string head(static_cast<std::size_t>(kHeadBytes), '\0');
    in.read(head.data(), kHeadBytes);
    head.resize(static_cast<std::size_t>(in.gcount()));
    // A file shorter than 64 KiB leaves eof and fail set, and with failbit set the seekg back to
    // the start would fail.
    in.clear();
    in.seekg(0);
    return head;
}

// Maps a zip's weight file to its kind's name in the table; GoogleFit leaves the switch and takes
// the return after it.
const char* KindNameOf(ZipWeightFile file) {
    switch (file) {
        case ZipWeightFile::AppleHealth:
            return "apple-health";
        case ZipWeightFile::Withings:
            return "withings";
        case ZipWeightFile::Fitbit:
            return "fitbit";
        case ZipWeightFile::GoogleFit:
            break;
    }
    return "google-fit";
}

// A folder of Fitbit's weight files, read as one file.
Source FolderSource(const std::string& path, const ReadChoice& choice) {
    const ImportKind* fitbit = ImportKindNamed("fitbit");
    // Refuses when the user picked a kind other than fitbit, or when the folder holds no Fitbit
    // weight files.
    if ((choice.kind != nullptr && choice.kind != fitbit) || !IsFitbitFolder(path)) {
        throw csv::EUnreadableFile(path, "it is a folder, not a file, and holds no Fitbit weight files");
    }
    // No stream is opened here; the reading gets only the path.
    return {fitbit, nullptr, [path](WeighingSink& sink, const csv::ReadProgress& progress) {
                ReadFitbitFolder(path, sink, progress);
            }};
}

// A program's export zip: the weight files of the kind picked, or else of
// the first kind it holds, read inside it.
Source ZipSource(std::unique_ptr<std::ifstream> in, const std::string& path,
                 const ReadChoice& choice) {
    // Keeps the first weight file, in WeightFilesIn's order, that matches the picked kind, or the
    // first of any kind when none was picked; later matches are ignored.
    std::optional<ZipWeightFile> file;
    for (const ZipWeightFile held : WeightFilesIn(*in)) {
        const bool picked = choice.kind == nullptr || choice.kind->name == KindNameOf(held);
        if (picked && !file) {
            file = held;
        }
    }
    if (!file) {
        throw csv::EImportError("'" + path +
                                "' is a zip without the weight file of the program chosen: it is "
                                "read for Apple Health's export.xml, Withings' weight.csv, Google "
                                "Fit's merge_weight.json and Fitbit's weight-YYYY-MM-DD.json");
    }
    // WeightFilesIn has used the stream, so it is rewound for ReadZipWeights to start at the zip's
    // first byte.
    in->clear();
    in->seekg(0);
    const ImportKind* kind = ImportKindNamed(KindNameOf(*file));
    // The reference is taken before in is moved into the Source; the ifstream itself stays where
    // it is, so zip remains valid.
    std::istream& zip = *in;
    return {kind, std::move(in),
            [&zip, file = *file, kind](WeighingSink& sink, const csv::ReadProgress& progress) {
                ReadZipWeights(zip, file, kind->read, sink, progress);
            }};
}

Source OpenSource(const std::string& path, const ReadChoice& choice) {
    std::error_code error;
    // An error from is_directory counts as "not a folder", and Open below then reports the path as
    // unreadable.
    if (std::filesystem::is_directory(path, error)) {
        return FolderSource(path, choice);
    }
    std::unique_ptr<std::ifstream> in = Open(path);
    const std::string head = Head(*in);
    if (LooksLikeZip(head)) {
        return ZipSource(std::move(in), path, choice);
    }
    // A kind picked by the user wins over what the head shows. Zips and folders were handled
    // above, so a picked kind never reaches a zip's bytes here.
    const ImportKind* kind = choice.kind ? choice.kind : &DetectImportKind(head);
    if (kind->read == nullptr) {
        // An empty Reading marks the CSV kind, whose stream ImportReader hands to csv::ReadCsv.
        return {kind, std::move(in), {}};
    }
    std::istream& stream = *in;
    return {kind, std::move(in),
            [&stream, kind](WeighingSink& sink, const csv::ReadProgress& progress) {
                kind->read(stream, sink, progress);
            }};
}

}  // namespace

// Opens the file, or lists a zip or folder, only to learn the kind with nothing picked; the stream
// closes when the Source is dropped.
const ImportKind& DetectFileKind(const std::string& path) {
    return *OpenSource(path, {}).kind;
}

csv::PathReader ImportReader(csv::ReadSettings settings, ReadChoice choice) {
    // settings and choice are copied into the reader; the lambda is mutable because each call
    // writes that read's unit and several into its copy of settings.
    return [settings, choice](
               const std::string& path, std::optional<csv::WeightUnit> unit,
               const csv::ReadProgress& progress) mutable -> std::optional<csv::FileDays> {
        Source source = OpenSource(path, choice);
        if (!source.read) {
            settings.unit = unit;
            settings.several = choice.several;
            return csv::ReadCsv(*source.in, settings, progress);
        }
        bool cancelled = false;
        // Remembers a cancel: once progress returns false, every later call returns false too, and
        // after the reading the result is nullopt instead of partial days.
        const csv::ReadProgress watched = [&](std::uint64_t bytes) {
            cancelled = cancelled || (progress && !progress(bytes));
            return !cancelled;
        };
        WeighingDays days(settings.today, choice.several, unit);
        source.read(days, watched);
        if (cancelled) {
            return std::nullopt;
        }
        // Finish receives the kind's display name, "Libra" for the libra kind.
        return days.Finish(std::string(source.kind->program));
    };
}

}  // namespace importers
