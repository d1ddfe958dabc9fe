#include "platform/automation/LineReader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

using fp::platform::automation::LineReader;
using Status = LineReader::Status;

namespace {

// A pipe standing in for standard input: what is written arrives in the pieces written.
class Input {
public:
    Input() { EXPECT_EQ(::pipe(fds_), 0); }
    ~Input() {
        closeWriting();
        ::close(fds_[0]);
    }
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;
    int readEnd() const { return fds_[0]; }
    void write(const std::string& text) {
        EXPECT_EQ(::write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void closeWriting() {
        if (fds_[1] >= 0) ::close(fds_[1]);
        fds_[1] = -1;
    }

private:
    int fds_[2] = {-1, -1};
};

}  // namespace

TEST(LineReader, LinesComeWholeWhateverPiecesTheyArriveInAndALastLineNeedsNoNewline) {
    Input in;
    LineReader reader(in.readEnd());
    std::string line;
    EXPECT_EQ(reader.next(line, 0), Status::Waiting) << "nothing written yet";

    in.write("first\nsec");
    EXPECT_EQ(reader.next(line, 1000), Status::Line);
    EXPECT_EQ(line, "first");
    EXPECT_EQ(reader.next(line, 0), Status::Waiting) << "half a line is not a line";

    in.write("ond\n\nthird\nlast");
    for (const char* expected : {"second", "", "third"}) {
        ASSERT_EQ(reader.next(line, 1000), Status::Line) << expected;
        EXPECT_EQ(line, expected);
    }
    in.closeWriting();
    ASSERT_EQ(reader.next(line, 1000), Status::Line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(reader.next(line, 1000), Status::Ended);
    EXPECT_EQ(reader.next(line, 1000), Status::Ended);
}

TEST(LineReader, ManyLinesReadAtOnceAreHandedOutOneByOne) {
    Input in;
    std::string many;
    for (int i = 0; i < 2000; ++i) many += "request " + std::to_string(i) + "\n";
    ASSERT_LT(many.size(), 65536u) << "within the pipe's buffer";
    in.write(many.substr(0, many.size() / 2 + 3));  // split inside a line
    in.write(many.substr(many.size() / 2 + 3));
    in.closeWriting();
    LineReader reader(in.readEnd());
    std::string line;
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(reader.next(line, 1000), Status::Line) << i;
        ASSERT_EQ(line, "request " + std::to_string(i));
    }
    EXPECT_EQ(reader.next(line, 1000), Status::Ended);
}

TEST(LineReader, ALineOverTheCapIsReportedOnceAndDroppedWhileTheLinesAroundItStillCome) {
    Input in;
    LineReader reader(in.readEnd(), 8);
    std::string line;
    in.write("short\n" + std::string(20, 'x'));  // over the cap, its newline not here yet
    ASSERT_EQ(reader.next(line, 1000), Status::Line);
    EXPECT_EQ(line, "short");
    EXPECT_EQ(reader.next(line, 1000), Status::TooLong);
    in.write(std::string(50, 'y'));
    EXPECT_EQ(reader.next(line, 1000), Status::Waiting) << "still the same long line";
    in.write("yy\nnext\n" + std::string(9, 'z') + "\nlast");
    ASSERT_EQ(reader.next(line, 1000), Status::Line);
    EXPECT_EQ(line, "next");
    EXPECT_EQ(reader.next(line, 1000), Status::TooLong) << "a whole long line read at once";
    in.closeWriting();
    ASSERT_EQ(reader.next(line, 1000), Status::Line);
    EXPECT_EQ(line, "last");
    EXPECT_EQ(reader.next(line, 1000), Status::Ended);
}
