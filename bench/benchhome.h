#pragma once

#include <QTemporaryDir>

#include <filesystem>

// A temporary home, settings and working folder for a benchmark run, in the
// system's temporary folder, so no real settings or logs are touched;
// everything goes when it does, and the working folder is given back. The
// home's variables keep naming the removed folder, so nothing run later
// reaches the real settings either.
namespace bench {

class BenchHome {
public:
    BenchHome();
    ~BenchHome();
    BenchHome(const BenchHome&) = delete;
    BenchHome& operator=(const BenchHome&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path working_;
    QTemporaryDir folder_;
    std::filesystem::path path_;
};

}  // namespace bench
