#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "runtime/BoundedFile.hpp"
#include "runtime/BoundedJson.hpp"

namespace fp::test {
namespace {

using runtime::BoundedFile;
using runtime::BoundedJson;

std::string nested(int depth) {
    return std::string(depth, '[') + std::string(depth, ']');
}

TEST(BoundedJson, RefusesDocumentsThatNestDeeperThanTheLimit) {
    EXPECT_TRUE(BoundedJson::parse(nested(BoundedJson::kMaxDepth)));
    EXPECT_FALSE(BoundedJson::parse(nested(BoundedJson::kMaxDepth + 1)));
    // Deep enough to overflow the stack of any recursive walk over it.
    EXPECT_FALSE(BoundedJson::parse(nested(150000)));
    std::string objects;
    for (int i = 0; i < 150000; ++i) objects += R"({"a":)";
    EXPECT_FALSE(BoundedJson::parse(objects + "1" + std::string(150000, '}')));
    EXPECT_FALSE(BoundedJson::parse(nested(3), 2));
}

TEST(BoundedJson, ReadsOrdinaryDocumentsAndRefusesBrokenOnes) {
    auto doc = BoundedJson::parse(R"({"pending":[{"id":10001,"title":"hi"}]})");
    ASSERT_TRUE(doc);
    EXPECT_EQ((*doc)["pending"][0]["id"], 10001);
    for (const char* bad : {"", "{", "[1,]", "{\"a\":1} x", "nul"})
        EXPECT_FALSE(BoundedJson::parse(bad)) << bad;
}

class BoundedFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "fp-bounded-XXXXXX").string();
        ASSERT_TRUE(mkdtemp(pattern.data()));
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::filesystem::path dir_;
};

TEST_F(BoundedFileTest, ReadsARegularFileWithinItsCapAndRefusesEverythingElse) {
    std::ofstream(dir_ / "small") << "twelve bytes";
    // Sparse: a gigabyte on paper, nothing on disk; refused before one byte is read.
    std::ofstream(dir_ / "huge").close();
    ASSERT_EQ(::truncate((dir_ / "huge").c_str(), 1L << 30), 0);
    ASSERT_EQ(::mkfifo((dir_ / "fifo").c_str(), 0600), 0);  // nobody writes: open must not wait
    std::filesystem::create_directory(dir_ / "folder");

    const auto small = BoundedFile::read(dir_ / "small", 12);
    ASSERT_TRUE(small.bytes) << small.error;
    EXPECT_EQ(*small.bytes, "twelve bytes");

    struct Case {
        const char* name;
        std::size_t cap;
        const char* error;
        bool missing;
    };
    for (const Case& c : {Case{"small", 11, "larger than 11 bytes", false},
                          Case{"huge", 1u << 20, "larger than 1048576 bytes", false},
                          Case{"fifo", 1u << 20, "not a regular file", false},
                          Case{"folder", 1u << 20, "not a regular file", false},
                          Case{"absent", 1u << 20, "No such file", true}}) {
        const auto read = BoundedFile::read(dir_ / c.name, c.cap);
        EXPECT_FALSE(read.bytes) << c.name;
        EXPECT_EQ(read.missing, c.missing) << c.name;
        EXPECT_NE(read.error.find((dir_ / c.name).string()), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.name << ": " << read.error;
    }
}

}  // namespace
}  // namespace fp::test
