/*
 * Runs readFileText on a regular file, a missing name, a folder and a named pipe, and checks the
 * status, the text and whether an error message comes with it.
 */
#include "shared/file_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/temp_dir.h"

namespace vsl {
namespace {

TEST(FileText, ReadsARegularFileOfAtMostTheLargestSize) {
    testing::TempDir dir;
    testing::writeFile(dir / "ten.csv", "0123456789");
    std::filesystem::create_directory(dir / "folder.csv");
    // Nobody writes to this pipe, so a plain blocking open for reading would hang the test.
    ASSERT_EQ(::mkfifo((dir / "pipe.csv").c_str(), 0600), 0);
    const struct {
        const char* name;
        // The limit is inclusive: ten bytes pass with 10, and with 9 no part of the text is
        // returned.
        std::size_t largest;
        FileText::Status status;
        const char* text;
    } cases[] = {
        {"ten.csv", 10, FileText::Status::Read, "0123456789"}, {"ten.csv", 9, FileText::Status::TooLarge, ""},
        {"none.csv", 10, FileText::Status::NotFound, ""},      {"folder.csv", 10, FileText::Status::Unreadable, ""},
        {"pipe.csv", 10, FileText::Status::NotAFile, ""},  // refused at once, not waited on
    };
    for (const auto& c : cases) {
        const FileText read = readFileText(dir / c.name, c.largest);
        EXPECT_EQ(read.status, c.status) << c.name << " " << c.largest;
        EXPECT_EQ(read.text, c.text) << c.name;
        EXPECT_EQ(read.error.empty(), c.status != FileText::Status::Unreadable) << c.name;
    }
}

}  // namespace
}  // namespace vsl
