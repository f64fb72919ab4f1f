#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

// The records of a CSV stream, read in blocks: a record is one line, or
// several when a quoted field holds line breaks (see csvfields.h for the
// quotes). A record is kept up to kLongestRecord bytes and reported as too
// long beyond that, so that a file without line ends, or with a quote that
// is never closed, cannot fill the memory.
namespace csv {

inline constexpr std::size_t kLongestRecord = 1 << 16;

struct Record {
    std::size_t line = 0;  // the number of its first line, counted from 1
    // Without the byte order mark and the line end; a line break inside a
    // quoted field as '\n', whether the file ends its lines in LF or CRLF.
    std::string text;
    char separator = ',';   // the one its quotes were told by
    bool tooLong = false;   // text holds only its start
    bool unclosed = false;  // a quote was still open at the end of the stream
};

// The separator of a plain file, told by its first line: a tab, else a
// semicolon, else a comma.
char PlainSeparator(std::string_view line);

class RecordReader {
public:
    explicit RecordReader(std::istream& in) : in_(in), buffer_(kBlock) {}

    // The next record; false at the end of the stream. separator: the
    // file's, or 0 while it is not known yet, when the record's first line
    // tells it as a plain file's.
    bool Next(Record& record, char separator);

    std::uint64_t Bytes() const { return bytes_; }
    std::size_t Lines() const { return lines_; }

private:
    static constexpr std::size_t kBlock = 1 << 16;

    bool NextLine(std::string& line, bool& cut);
    bool Fill();

    std::istream& in_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t size_ = 0;
    std::uint64_t bytes_ = 0;
    std::size_t lines_ = 0;
    std::string line_;
};

}  // namespace csv
