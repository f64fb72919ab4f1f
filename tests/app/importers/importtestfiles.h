/*
 * Builds paths to sample exports under the test data directory, and reads a sample whole, in
 * binary so its line endings stay as written.
 */
#pragma once

#include <fstream>
#include <sstream>
#include <string>

// The sample exports under tests/data/import.
inline std::string ImportSample(const std::string& name) {
    return std::string(BODELOG_TEST_DATA_DIR) + "/import/" + name;
}

inline std::string SampleText(const std::string& name) {
    std::ifstream in(ImportSample(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
