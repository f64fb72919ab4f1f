#include "importers/importread.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "importers/weighingdays.h"

namespace importers {

namespace {

constexpr std::streamsize kHeadBytes = 1 << 16;
constexpr std::string_view kZipSignature = "PK\x03\x04";

std::ifstream Open(const std::string& path) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        throw csv::EUnreadableFile(path, "it is a folder");
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw csv::EUnreadableFile(path, std::strerror(errno));
    }
    return in;
}

// The file's first bytes, the stream put back at its start.
std::string Head(std::ifstream& in) {
    std::string head(static_cast<std::size_t>(kHeadBytes), '\0');
    in.read(head.data(), kHeadBytes);
    head.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    in.seekg(0);
    return head;
}

const ImportKind& KindOf(std::string_view head, const std::string& path) {
    if (head.starts_with(kZipSignature)) {
        // Archives are opened by the archive reader, which hands each
        // weight file inside to the kinds below.
        throw csv::EImportError("'" + path +
                                "' is a zip archive: take the weight file out of it and import "
                                "that file");
    }
    return DetectImportKind(head);
}

}  // namespace

const ImportKind& DetectFileKind(const std::string& path) {
    std::ifstream in = Open(path);
    return KindOf(Head(in), path);
}

csv::PathReader ImportReader(csv::ReadSettings settings, ReadChoice choice) {
    return [settings, choice](
               const std::string& path, std::optional<csv::WeightUnit> unit,
               const csv::ReadProgress& progress) mutable -> std::optional<csv::FileDays> {
        std::ifstream in = Open(path);
        const std::string head = Head(in);
        const ImportKind& kind = choice.kind ? *choice.kind : KindOf(head, path);
        if (kind.read == nullptr) {
            settings.unit = unit;
            settings.several = choice.several;
            return csv::ReadCsv(in, settings, progress);
        }
        bool cancelled = false;
        const csv::ReadProgress watched = [&](std::uint64_t bytes) {
            cancelled = cancelled || (progress && !progress(bytes));
            return !cancelled;
        };
        WeighingDays days(settings.today, choice.several, unit);
        kind.read(in, days, watched);
        if (cancelled) {
            return std::nullopt;
        }
        return days.Finish(std::string(kind.program));
    };
}

}  // namespace importers
