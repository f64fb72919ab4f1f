/*
 * Streams the regular files of a zip from a std::istream through libarchive, one decompressed
 * block at a time. State owns the handle and the callbacks through which libarchive pulls raw
 * bytes from the caller's stream, seeking only when the stream reports a position. Next() moves to
 * the following regular file and resets the entry stream that Content() returns, whose buffer
 * pulls from archive_read_data. Failures on either path throw csv::EImportError.
 */
#include "importers/zipwalker.h"

#include <archive.h>
#include <archive_entry.h>

#include <array>
#include <streambuf>

#include "csv/filedays.h"

namespace importers {

namespace {

// Used for both the raw input block and the decompressed block, so a walker holds two such buffers
// whatever the size of the files.
constexpr std::size_t kBlock = 64 * 1024;

}  // namespace

struct ZipWalker::State {
    // The current file's content, read from the archive block by block.
    class EntryBuffer : public std::streambuf {
    public:
        explicit EntryBuffer(State& state) : state_(state) {}

        // Forgets what is left of the last file's block.
        void Restart() { setg(nullptr, nullptr, nullptr); }

    protected:
        // Refills only when the get area is used up; a negative count throws through Fail before
        // setg is reached, and a count of 0 marks the end of the current file.
        int_type underflow() override {
            if (gptr() < egptr()) {
                return traits_type::to_int_type(*gptr());
            }
            const la_ssize_t count = archive_read_data(state_.handle, block_.data(), block_.size());
            if (count < 0) {
                state_.Fail("reading '" + state_.current + "'");
            }
            setg(block_.data(), block_.data(), block_.data() + count);
            return count == 0 ? traits_type::eof() : traits_type::to_int_type(*gptr());
        }

    private:
        State& state_;
        std::array<char, kBlock> block_{};
    };

    std::istream& zip;
    archive* handle = archive_read_new();
    std::array<char, kBlock> input{};
    std::string current;
    EntryBuffer buffer{*this};
    std::istream content{&buffer};

    explicit State(std::istream& in) : zip(in) {
        // The reader's errors (a damaged entry) reach the caller as they are.
        content.exceptions(std::ios::badbit);
    }
    ~State() { archive_read_free(handle); }

    // Also thrown from inside underflow: with badbit in content's exception mask, the stream
    // rethrows it to whoever reads Content(). The byte count is the raw archive bytes consumed so
    // far.
    [[noreturn]] void Fail(const std::string& what) const {
        const char* reason = archive_error_string(handle);
        throw csv::EImportError(
            "The zip file is damaged at byte " + std::to_string(archive_filter_bytes(handle, -1)) +
            " (" + what + (reason != nullptr ? std::string(": ") + reason : std::string()) + ")");
    }

    static State& Of(void* data) { return *static_cast<State*>(data); }

    // A short read at the stream's end sets only eof and fail, so the partial count is returned; a
    // count of 0 tells libarchive the input is over.
    static la_ssize_t Read(::archive*, void* data, const void** block) {
        State& state = Of(data);
        state.zip.read(state.input.data(), static_cast<std::streamsize>(state.input.size()));
        if (state.zip.bad()) {
            return -1;
        }
        *block = state.input.data();
        return static_cast<la_ssize_t>(state.zip.gcount());
    }

    // Flags left by a read that hit the end are cleared first, or seekg would fail. Any whence
    // other than SEEK_SET and SEEK_CUR counts from the end.
    static la_int64_t Seek(::archive*, void* data, la_int64_t offset, int whence) {
        State& state = Of(data);
        state.zip.clear();
        const auto direction = whence == SEEK_SET   ? std::ios::beg
                               : whence == SEEK_CUR ? std::ios::cur
                                                    : std::ios::end;
        state.zip.seekg(offset, direction);
        if (!state.zip) {
            return ARCHIVE_FATAL;
        }
        return static_cast<la_int64_t>(state.zip.tellg());
    }

    // Returns the distance the position really moved, which libarchive takes as the bytes skipped.
    static la_int64_t Skip(::archive* handle, void* data, la_int64_t request) {
        State& state = Of(data);
        const auto before = state.zip.tellg();
        if (before < 0 || Seek(handle, data, request, SEEK_CUR) < 0) {
            state.zip.clear();
            return 0;  // the library reads over it instead
        }
        return static_cast<la_int64_t>(state.zip.tellg() - before);
    }
};

bool LooksLikeZip(std::string_view firstBytes) {
    return firstBytes.starts_with(std::string_view("PK\x03\x04", 4)) ||
           firstBytes.starts_with(std::string_view("PK\x05\x06", 4));
}

ZipWalker::ZipWalker(std::istream& zip) : state_(std::make_unique<State>(zip)) {
    archive* handle = state_->handle;
    archive_read_support_format_zip(handle);
    archive_read_set_callback_data(handle, state_.get());
    archive_read_set_read_callback(handle, &State::Read);
    archive_read_set_skip_callback(handle, &State::Skip);
    // tellg gives -1 on a stream that cannot report a position, and such a stream gets no seek
    // callback.
    const bool seekable = zip.tellg() >= 0;
    if (seekable) {
        archive_read_set_seek_callback(handle, &State::Seek);
    }
    // A throw here still frees the handle, because state_ is already built and its destructor
    // runs.
    if (archive_read_open1(handle) != ARCHIVE_OK) {
        const char* reason = archive_error_string(handle);
        throw csv::EImportError(std::string("The file is not a zip archive that can be read") +
                                (reason != nullptr ? std::string(": ") + reason : std::string()));
    }
}

ZipWalker::~ZipWalker() = default;

std::optional<std::string> ZipWalker::Next() {
    for (;;) {
        archive_entry* entry = nullptr;
        const int status = archive_read_next_header(state_->handle, &entry);
        if (status == ARCHIVE_EOF) {
            return std::nullopt;
        }
        // ARCHIVE_WARN passes; only worse codes throw, naming the last file returned, or the first
        // file when none was returned yet.
        if (status < ARCHIVE_WARN) {
            state_->Fail(state_->current.empty() ? "reading its first file"
                                                 : "after '" + state_->current + "'");
        }
        if (archive_entry_filetype(entry) != AE_IFREG) {
            continue;
        }
        const char* name = archive_entry_pathname_utf8(entry);
        if (name == nullptr) {
            name = archive_entry_pathname(entry);
        }
        state_->current = name != nullptr ? name : "";
        // Clears the eof the previous file left and drops its unread bytes, so the first read of
        // Content() calls underflow for the new file.
        state_->content.clear();
        state_->buffer.Restart();
        return state_->current;
    }
}

std::istream& ZipWalker::Content() {
    return state_->content;
}

std::uint64_t ZipWalker::BytesRead() const {
    return static_cast<std::uint64_t>(archive_filter_bytes(state_->handle, -1));
}

}  // namespace importers
