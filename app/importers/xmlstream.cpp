/*
 * Drives expat over an istream on behalf of an XmlHandler. XmlStream owns a heap State that
 * expat's callbacks reach through the parser's user data. On the first start tag it checks the
 * root element's name; after that it forwards element starts and ends, and character data only
 * while WantText is on, to the handler. Parse feeds the stream chunk by chunk into expat's own
 * buffer, reports bytes read to progress, and after a failed parse turns the recorded cause into
 * one exception.
 */
#include "importers/xmlstream.h"

#include <expat.h>

#include <exception>
#include <string>

namespace importers {

namespace {

// Bytes requested from the stream, and from expat's buffer, on each call: 256 KiB.
constexpr int kChunk = 256 * 1024;

// Why the reading stopped early, and where.
std::string StopText(XML_Parser parser, std::string_view reason) {
    return "The file cannot be imported: line " + std::to_string(XML_GetCurrentLineNumber(parser)) +
           ": " + std::string(reason);
}

}  // namespace

struct XmlStream::State {
    XML_Parser parser = nullptr;
    XmlHandler* handler = nullptr;
    std::string root;
    std::string kind;
    // Set by the first start tag, so the root check runs only once.
    bool started = false;
    // Filled when the reading is stopped on purpose; Parse throws this text in place of expat's
    // own error.
    std::string stopReason;
    std::exception_ptr thrown;
    bool wantText = false;

    ~State() { XML_ParserFree(parser); }

    static State& Of(void* data) { return *static_cast<State*>(data); }

    // Exceptions must not cross expat's C frames: each is kept and rethrown
    // once the parser has returned.
    template <typename Call>
    void Guarded(Call call) {
        try {
            call();
        } catch (...) {
            thrown = std::current_exception();
            // XML_FALSE makes the stop final, so XML_ParseBuffer returns an error status and Parse
            // then rethrows the kept exception.
            XML_StopParser(parser, XML_FALSE);
        }
    }

    static void OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
        State& state = Of(data);
        if (!state.started) {
            state.started = true;
            // A wrong root stops the parse before the handler sees any element.
            if (state.root != name) {
                state.stopReason = "The file is not " + state.kind + ": its document is <" +
                                   std::string(name) + ">, not <" + state.root + ">";
                XML_StopParser(state.parser, XML_FALSE);
                return;
            }
        }
        state.Guarded([&] { state.handler->StartElement(name, attributes); });
    }
    static void OnEnd(void* data, const XML_Char* name) {
        State& state = Of(data);
        state.Guarded([&] { state.handler->EndElement(name); });
    }
    static void OnText(void* data, const XML_Char* text, int length) {
        State& state = Of(data);
        state.Guarded(
            [&] { state.handler->Text(std::string_view(text, static_cast<std::size_t>(length))); });
    }
    static void OnEntityDeclaration(void* data, const XML_Char*, int, const XML_Char*, int,
                                    const XML_Char*, const XML_Char*, const XML_Char*,
                                    const XML_Char*) {
        State& state = Of(data);
        // Any entity declaration stops the parse, whether or not the entity is ever used.
        state.stopReason = StopText(state.parser, "the file declares an entity of its own");
        XML_StopParser(state.parser, XML_FALSE);
    }
};

XmlStream::XmlStream(XmlHandler& handler, std::string_view root, std::string_view kind)
    : state_(std::make_unique<State>()) {
    state_->handler = &handler;
    state_->root = root;
    state_->kind = kind;
    state_->parser = XML_ParserCreate(nullptr);
    if (state_->parser == nullptr) {
        throw std::bad_alloc();
    }
    // The State lives on the heap behind the unique_ptr, so this pointer stays valid for as long
    // as the parser exists.
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, &State::OnStart, &State::OnEnd);
    XML_SetEntityDeclHandler(state_->parser, &State::OnEntityDeclaration);
    // Parameter entities, and with them any external DTD subset, are never parsed.
    XML_SetParamEntityParsing(state_->parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlStream::~XmlStream() = default;

std::size_t XmlStream::Line() const {
    return static_cast<std::size_t>(XML_GetCurrentLineNumber(state_->parser));
}

void XmlStream::WantText(bool wanted) {
    if (wanted != state_->wantText) {
        state_->wantText = wanted;
        // With no character data handler set, expat passes over text without making any call.
        XML_SetCharacterDataHandler(state_->parser, wanted ? &State::OnText : nullptr);
    }
}

bool XmlStream::Parse(std::istream& in, const csv::ReadProgress& progress) {
    XML_Parser parser = state_->parser;
    std::uint64_t bytesRead = 0;
    for (;;) {
        void* buffer = XML_GetBuffer(parser, kChunk);
        if (buffer == nullptr) {
            throw std::bad_alloc();
        }
        // A short read at the end sets eof and fail, so the next read yields 0 bytes and becomes
        // the final, empty parse call.
        in.read(static_cast<char*>(buffer), kChunk);
        if (in.bad()) {
            throw csv::EImportError("The file cannot be read to its end");
        }
        const auto count = static_cast<int>(in.gcount());
        const bool last = count == 0;
        // Each chunk with data is parsed as not final. Only the empty read tells expat the
        // document has ended, so a truncated document fails there.
        if (XML_ParseBuffer(parser, count, last ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
            // A handler's exception takes precedence, then a stop with a reason, and only then
            // expat's own error.
            if (state_->thrown) {
                std::rethrow_exception(state_->thrown);
            }
            if (!state_->stopReason.empty()) {
                throw csv::EImportError(state_->stopReason);
            }
            throw csv::EImportError("The XML breaks at line " +
                                    std::to_string(XML_GetCurrentLineNumber(parser)) + ", column " +
                                    std::to_string(XML_GetCurrentColumnNumber(parser) + 1) + ": " +
                                    XML_ErrorString(XML_GetErrorCode(parser)));
        }
        if (last) {
            return true;
        }
        bytesRead += static_cast<std::uint64_t>(count);
        // progress receives the total bytes read so far. Returning false leaves the document
        // unfinished without raising an error.
        if (progress && !progress(bytesRead)) {
            return false;
        }
    }
}

}  // namespace importers
