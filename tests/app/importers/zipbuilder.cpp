/*
 * Builds zip archives in memory for the importer tests with libarchive. Each (path, content) pair
 * becomes one entry in the given order, and DataFile loads the contents of test data files.
 */
#include "zipbuilder.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace importers::testing {

namespace {

// libarchive's write callback. The client data is the target string, and returning the full length
// tells libarchive everything was taken.
la_ssize_t Append(archive*, void* data, const void* buffer, size_t length) {
    static_cast<std::string*>(data)->append(static_cast<const char*>(buffer), length);
    return static_cast<la_ssize_t>(length);
}

}  // namespace

std::string ZipOf(const ZipFiles& files) {
    std::string zip;
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    // Stops libarchive from padding the last block, so the string ends where the zip ends.
    archive_write_set_bytes_in_last_block(writer, 1);
    EXPECT_EQ(archive_write_open(writer, &zip, nullptr, &Append, nullptr), ARCHIVE_OK);
    for (const auto& [path, content] : files) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, path.c_str());
        // A trailing slash marks a folder: it gets directory type, 0755 permissions, size zero and
        // no data.
        const bool folder = path.ends_with('/');
        archive_entry_set_filetype(entry, folder ? AE_IFDIR : AE_IFREG);
        archive_entry_set_perm(entry, folder ? 0755 : 0644);
        archive_entry_set_size(entry, folder ? 0 : static_cast<la_int64_t>(content.size()));
        // A failed header fails the test through EXPECT_EQ, but the loop goes on with the
        // remaining entries.
        EXPECT_EQ(archive_write_header(writer, entry), ARCHIVE_OK);
        if (!folder) {
            archive_write_data(writer, content.data(), content.size());
        }
        archive_entry_free(entry);
    }
    // Closing writes the central directory. Only after this call does the string hold a complete
    // zip.
    archive_write_close(writer);
    archive_write_free(writer);
    return zip;
}

std::string DataFile(const std::string& pathInTestData) {
    std::ifstream in(BODELOG_TEST_DATA_DIR "/" + pathInTestData, std::ios::binary);
    // On a missing file the test is marked failed and an empty string is returned.
    EXPECT_TRUE(in) << pathInTestData;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace importers::testing
