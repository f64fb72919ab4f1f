#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string_view>

#include "csv/filedays.h"

// Streams an XML file through expat in chunks, so that a file of a
// gigabyte takes no more memory than a chunk and what its handler keeps.
// No DTD is loaded and no external entity is read; a document that
// declares entities of its own is refused, since nothing here needs them
// and they are the way of expansion attacks.
namespace importers {

class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    // attributes: name, value, name, value, ..., nullptr, as expat gives them.
    virtual void StartElement(std::string_view name, const char** attributes) = 0;
    virtual void EndElement(std::string_view name) = 0;
    // Character data, perhaps in several pieces; only asked for between
    // WantText(true) and WantText(false), so that skipped parts cost nothing.
    virtual void Text(std::string_view text) = 0;
};

class XmlStream {
public:
    // root: the name the document's element must have, or the reading
    // stops saying that the file is not `kind`.
    XmlStream(XmlHandler& handler, std::string_view root, std::string_view kind);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Reads the stream to its end; false when progress cancelled it. A
    // document that is not well-formed, truncated included, throws
    // csv::EImportError naming the line and column where it broke.
    bool Parse(std::istream& in, const csv::ReadProgress& progress);

    // The line the parser is on: in a handler, where the element starts.
    std::size_t Line() const;
    void WantText(bool wanted);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace importers
