/*
 * RecordReader pulls the stream in 64 KiB blocks, cuts it into lines and joins lines into one
 * record while a quote is open, as QuoteRule tells. Both lines and records are capped at
 * kLongestRecord bytes; past that the rest is skipped and the record is marked too long. Lines()
 * counts every physical line and Bytes() every byte consumed, skipped bytes and line ends
 * included, which is what progress uses.
 */
#include "csv/csvrecords.h"

#include <algorithm>
#include <cstring>

#include "csv/csvfields.h"

namespace csv {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

void DropCarriageReturn(std::string& line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
}

}  // namespace

// A tab is looked for first, then a semicolon, so "5;80,2" splits at the semicolon and keeps its
// decimal comma.
char PlainSeparator(std::string_view line) {
    return line.find('\t') != std::string_view::npos  ? '\t'
           : line.find(';') != std::string_view::npos ? ';'
                                                      : ',';
}

bool RecordReader::Next(Record& record, char separator) {
    bool cut = false;
    if (!NextLine(record.text, cut)) {
        return false;
    }
    record.line = ++lines_;
    record.tooLong = cut;
    record.unclosed = false;
    // The byte order mark is dropped only from the first line.
    if (record.line == 1 && record.text.starts_with(kByteOrderMark)) {
        record.text.erase(0, kByteOrderMark.size());
    }
    DropCarriageReturn(record.text);
    record.separator = separator != 0 ? separator : PlainSeparator(record.text);
    // Most lines hold no quote, and a line without one ends its record.
    if (cut || record.text.find('"') == std::string::npos) {
        return true;
    }
    // QuoteRule keeps its state across lines; the '\n' fed between lines stands for the break
    // NextLine removed.
    QuoteRule rule(record.separator);
    rule.TakeAll(record.text);
    while (rule.InQuotes()) {
        if (!NextLine(line_, cut)) {
            record.unclosed = true;
            return true;
        }
        ++lines_;
        if (cut) {
            // The rest of the line is unknown, and with it where the quote closes.
            record.tooLong = true;
            return true;
        }
        DropCarriageReturn(line_);
        rule.Take('\n');
        rule.TakeAll(line_);
        // Past kLongestRecord the record stops growing, but lines are still read until the quote
        // closes, so the next record starts at a true record boundary.
        if (record.text.size() + 1 + line_.size() > kLongestRecord) {
            record.tooLong = true;
        }
        if (!record.tooLong) {
            record.text += '\n';
            record.text += line_;
        }
    }
    return true;
}

// The next line without its end, kept up to kLongestRecord bytes; cut
// tells that the rest was skipped.
bool RecordReader::NextLine(std::string& line, bool& cut) {
    line.clear();
    cut = false;
    bool any = false;
    for (;;) {
        // any records whether the stream had anything left, so a last line with no line end is
        // still returned and an exhausted stream gives false.
        if (pos_ == size_ && !Fill()) {
            return any;
        }
        any = true;
        const char* start = buffer_.data() + pos_;
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', size_ - pos_));
        const std::size_t length =
            end != nullptr ? static_cast<std::size_t>(end - start) : size_ - pos_;
        const std::size_t room = kLongestRecord - std::min(kLongestRecord, line.size());
        cut = cut || length > room;
        line.append(start, std::min(length, room));
        // pos_ moves past the whole piece even when only its start was kept, so the cut part is
        // skipped rather than read as a next line.
        pos_ += length;
        bytes_ += length;
        if (end != nullptr) {
            ++pos_;
            ++bytes_;
            return true;
        }
    }
}

// A short read at the end still returns what came; only a read of zero bytes ends the stream.
bool RecordReader::Fill() {
    in_.read(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    size_ = static_cast<std::size_t>(in_.gcount());
    pos_ = 0;
    return size_ > 0;
}

}  // namespace csv
