#pragma once

#include <string>
#include <string_view>
#include <vector>

// Splits one CSV line into its fields: a field may be quoted ("a,b"), with
// a doubled quote standing for one; blanks around an unquoted field are
// dropped.
namespace csv {

std::vector<std::string> SplitFields(std::string_view line, char separator);

}  // namespace csv
