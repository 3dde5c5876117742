// SPDX-License-Identifier: MIT
// The names of temporary files: fitted to the folder, with room for a name formed from
// them, and told apart from every other name.
#include "fileio/temporaryfile.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace kestrun {
namespace {

namespace fs = std::filesystem;

struct Folder {
    Folder()
    {
        std::string pattern = (fs::temp_directory_path() / "kestrun-fileio-XXXXXX").string();
        path = ::mkdtemp(pattern.data());
        fd = FileDescriptor::openFolder(path.c_str());
    }
    ~Folder() { fs::remove_all(path); }
    fs::path path;
    FileDescriptor fd;
};

bool isValidUtf8Cut(const std::string &name)
{
    // Only the target's part can be cut; a cut inside "é" (C3 A9) leaves a lone C3.
    return name.find("\xC3.") == std::string::npos;
}

struct NameCase {
    const char *name;
    std::string target;
    std::size_t reserve;
};

void PrintTo(const NameCase &c, std::ostream *os) { *os << c.name; }

class Names : public testing::TestWithParam<NameCase> {};

const std::string kAcutes = [] {
    std::string s;
    for (int i = 0; i < 127; ++i)
        s += "\xC3\xA9";
    return s;
}();

const NameCase kNames[] = {
    {"Short", "kestrun.ini", 0},
    {"LongestName", std::string(255, 'n'), 0},
    {"RoomForAJournal", std::string(255, 'n'), kJournalSuffix.size()},
    // "é" 127 times: the 233 and the 225 bytes that fit each end inside one.
    {"CutOnAWholeCharacter", kAcutes, 0},
    {"CutOnAWholeCharacterWithRoom", kAcutes, kJournalSuffix.size()},
};

TEST_P(Names, FitTheFolderAndAreKnown)
{
    const NameCase &c = GetParam();
    Folder folder;
    const std::string name = temporaryName(folder.fd.get(), c.target, c.reserve);
    EXPECT_LE(name.size() + c.reserve, longestName(folder.fd.get()));
    EXPECT_TRUE(isValidUtf8Cut(name)) << name;
    EXPECT_TRUE(isTemporaryName(name)) << name;
    EXPECT_TRUE(isTemporaryName(name + std::string(kJournalSuffix)));
    // The file and the name formed from it can both be made.
    TemporaryFile file(folder.fd.get(), c.target, 0600, c.reserve);
    ASSERT_TRUE(file.created()) << std::strerror(errno);
    const std::string journal = file.name() + std::string(kJournalSuffix);
    if (c.reserve > 0) {
        const FileDescriptor made(::openat(folder.fd.get(), journal.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600));
        EXPECT_TRUE(made.isOpen()) << std::strerror(errno);
    }
}

INSTANTIATE_TEST_SUITE_P(TemporaryFile, Names, testing::ValuesIn(kNames),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(TemporaryFile, OtherNamesAreNotOurs)
{
    for (const char *name : {"kestrun.ini", "kestrun.ini.kestrun-tmp-a1B2c3D4", ".kestrun.ini.kestrun-tmp-a1B2c3",
                             ".kestrun.ini.kestrun-tmp-a1B2c3D!", ".kestrun.ini.kestrun-tmp-a1B2c3D4-wal",
                             ".kestrun-tmp-a1B2c3D4", "-journal"})
        EXPECT_FALSE(isTemporaryName(name)) << name;
    EXPECT_TRUE(isTemporaryName(".x.kestrun-tmp-a1B2c3D4"));
}

// Removed when it ends, unless it took the target's name.
TEST(TemporaryFile, RemovedUnlessKept)
{
    Folder folder;
    std::string removed, kept;
    {
        TemporaryFile file(folder.fd.get(), "a", 0600);
        removed = file.name();
        EXPECT_TRUE(fs::exists(folder.path / removed));
    }
    {
        TemporaryFile file(folder.fd.get(), "b", 0600);
        kept = file.name();
        file.keep();
    }
    EXPECT_FALSE(fs::exists(folder.path / removed));
    EXPECT_TRUE(fs::exists(folder.path / kept));
}

} // namespace
} // namespace kestrun
