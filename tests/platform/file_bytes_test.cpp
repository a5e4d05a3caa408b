#include "platform/file_bytes.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_folder.h"

namespace lithonote::platform {
namespace {

using testing::TempFolder;

TEST(FileBytes, WholeFilesBackAsWritten) {
    TempFolder folder;
    for (const std::string& bytes :
         {std::string(), std::string("\xFF\xFE<\0a\0", 6), std::string(100000, '\x81')}) {
        WriteFileBytes(folder / "f.bin", bytes);
        EXPECT_EQ(ReadFileBytes(folder / "f.bin"), bytes);
    }
}

TEST(FileBytes, AWriterAppendsItsPiecesInOrder) {
    TempFolder folder;
    TFileBytesWriter writer(folder / "f.bin");
    writer.Write("ab");
    writer.Write("");
    writer.Write(std::string(70000, 'c'));
    writer.Close();
    EXPECT_EQ(ReadFileBytes(folder / "f.bin"), "ab" + std::string(70000, 'c'));
}

TEST(FileBytes, FilesThatCannotBeOpenedOrMadeRaiseTheFileError) {
    TempFolder folder;
    EXPECT_THROW(ReadFileBytes(folder / "missing.bin"), EFileError);
    EXPECT_THROW(TFileBytesWriter(folder / "no" / "such.bin"), EFileError);
}

}  // namespace
}  // namespace lithonote::platform
