#include "db/paradox/recordwalk.h"

#include <algorithm>
#include <cstring>

#include "db/paradox/byteorder.h"
#include "db/paradox/fieldcodec.h"
#include "db/paradox/tableerror.h"

namespace db::paradox {

namespace {

// Keys compare as unsigned bytes except Alpha ones, which follow the
// table's collation; only byte-ordered keys can be checked here.
bool KeyOrderCheckable(const TableHeader& header) {
    return std::none_of(header.fields.begin(),
                        header.fields.begin() + static_cast<std::ptrdiff_t>(header.keyFieldCount),
                        [](const FieldDescriptor& f) { return f.code == typecode::kAlpha; });
}

}  // namespace

KeyOrderCheck::KeyOrderCheck(const TableHeader& header, const std::string& displayName)
    : displayName_(displayName), keySize_(KeyOrderCheckable(header) ? header.keySize() : 0) {}

// A 4-byte key (a date, say) without a call.
bool KeyOrderCheck::KeyBefore(const std::byte* a, const std::byte* b) const {
    if (keySize_ == 4) {
        return LoadBE32(a) < LoadBE32(b);
    }
    return std::memcmp(a, b, keySize_) < 0;
}

void KeyOrderCheck::ThrowOutOfOrder(std::uint16_t block) const {
    ThrowDamaged(displayName_, "records out of key order in block " + std::to_string(block));
}

}  // namespace db::paradox
