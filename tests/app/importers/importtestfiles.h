#pragma once

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

// The sample exports under tests/data/import, and a time zone set for the
// length of a test, since some exports are dated by UTC instants.
inline std::string ImportSample(const std::string& name) {
    return std::string(BODELOG_TEST_DATA_DIR) + "/import/" + name;
}

inline std::string SampleText(const std::string& name) {
    std::ifstream in(ImportSample(name), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) {
            old_ = old;
        }
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ScopedTimeZone() {
        if (old_) {
            setenv("TZ", old_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
    }
    ScopedTimeZone(const ScopedTimeZone&) = delete;
    ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

private:
    std::optional<std::string> old_;
};
