#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/AppFolders.h"
#include "engine/core/Files.h"
#include "engine/core/RunState.h"
#include "engine/core/StoredFiles.h"
#include "engine/core/Trace.h"

using namespace engine::core;
namespace fs = std::filesystem;

namespace {

// App storage in a temp folder, with a folder beside it that stands for "outside".
class StoredFilesTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("zumora-stored-" + std::to_string(::getpid()));
    fs::path data = root / "data";
    fs::path outside = root / "outside";

    void SetUp() override {
        RunState::reset();
        fs::remove_all(root);
        fs::create_directories(data);
        fs::create_directories(outside);
        AppFolders::setData(data);
        write(outside / "secret.xml", "<progress>someone else's</progress>");
    }
    void TearDown() override {
        std::error_code ec;
        fs::permissions(root, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(root, ec);
        RunState::reset();
    }
    static void write(const fs::path& file, const std::string& text) {
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    static std::string read(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

}  // namespace

// Hostile things in a progress file's place are refused at once, without waiting on a pipe,
// reading a device or a huge file whole, or following a link out of app storage.
TEST_F(StoredFilesTest, OnlyPlainFilesInsideAppStorageAreReadAndEachKindHasALimit) {
    const fs::path grade = data / "User1" / "Grade - 1";
    fs::create_directories(grade);
    write(grade / "progress.xml", "<progress/>");
    ASSERT_EQ(::mkfifo((grade / "fifo.xml").c_str(), 0644), 0);
    fs::create_symlink(outside / "secret.xml", grade / "linked.xml");
    fs::create_symlink("/dev/zero", grade / "zero.xml");
    fs::create_symlink(outside, data / "User2");
    {
        // 2 GB that take no room on the disk.
        int fd = ::open((grade / "huge.xml").c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, 2LL << 30), 0);
        ::close(fd);
    }
    fs::create_directories(grade / "folder.xml");

    struct Case {
        fs::path file;
        FileTrouble trouble;
    } cases[] = {
        {grade / "progress.xml", FileTrouble::None},
        {grade / "missing.xml", FileTrouble::Missing},
        {grade / "fifo.xml", FileTrouble::NotAFile},
        {grade / "folder.xml", FileTrouble::NotAFile},
        {grade / "linked.xml", FileTrouble::Linked},
        {grade / "zero.xml", FileTrouble::Linked},
        {data / "User2" / "secret.xml", FileTrouble::Linked},
        {grade / "huge.xml", FileTrouble::TooLarge},
    };
    for (const Case& c : cases) {
        FileRead got = readRegularFile(c.file, FileLimits::PROGRESS);
        EXPECT_EQ(got.trouble, c.trouble) << c.file << ": " << describe(got.trouble);
        EXPECT_EQ(got.text.has_value(), c.trouble == FileTrouble::None) << c.file;
    }
    EXPECT_EQ(readRegularFile(grade / "progress.xml", FileLimits::PROGRESS).text.value(), "<progress/>");
    // The limit is the kind's: a file one byte over it is refused.
    write(grade / "list.txt", std::string(FileLimits::LIST + 1, ' '));
    EXPECT_EQ(readRegularFile(grade / "list.txt", FileLimits::LIST).trouble, FileTrouble::TooLarge);
    EXPECT_FALSE(readFile(grade / "fifo.xml"));
}

// Installed files may be links (an install tree can be), but never a pipe or a device.
TEST_F(StoredFilesTest, OutsideAppStorageLinksAreFollowedButOnlyToPlainFiles) {
    ASSERT_EQ(::mkfifo((outside / "fifo.xml").c_str(), 0644), 0);
    fs::create_symlink(outside / "secret.xml", outside / "link.xml");
    EXPECT_EQ(readRegularFile(outside / "link.xml", FileLimits::LEVEL).trouble, FileTrouble::None);
    EXPECT_EQ(readRegularFile(outside / "fifo.xml", FileLimits::LEVEL).trouble, FileTrouble::NotAFile);
    EXPECT_EQ(readRegularFile("/dev/zero", FileLimits::LEVEL).trouble, FileTrouble::NotAFile);
}

// Root reads any file whatever its mode, so the unreadable file is made and read by a child
// that has given up root.
TEST_F(StoredFilesTest, AFileTheSystemWillNotLetTheGameReadIsSaidSo) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0) {
            ::chown(root.c_str(), 65534, 65534);
            ::chown(data.c_str(), 65534, 65534);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        }
        const fs::path file = data / "progress.xml";
        { std::ofstream(file) << "<progress/>"; }
        ::chmod(file.c_str(), 0);
        ::_exit(readRegularFile(file, FileLimits::PROGRESS).trouble == FileTrouble::NoPermission ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A linked player folder made a save write a child's progress outside app storage; a link put
// at the temp file's name made the save write through it.
TEST_F(StoredFilesTest, SavesNeverWriteThroughALinkUnderAppStorage) {
    fs::create_symlink(outside, data / "User1");
    TraceCapture cap;
    EXPECT_FALSE(writeFileAtomic(data / "User1" / "progress.xml", "<progress>new</progress>"));
    EXPECT_FALSE(writeFileAtomic(data / "User1" / "Grade - 1" / "progress.xml", "<progress>new</progress>"));
    EXPECT_TRUE(cap.contains("is a link"));
    EXPECT_FALSE(fs::exists(outside / "progress.xml"));
    EXPECT_FALSE(fs::exists(outside / "Grade - 1"));

    const fs::path target = data / "User2" / "progress.xml";
    fs::path temp = target;
    temp += ".tmp-" + std::to_string(::getpid());
    fs::create_directories(target.parent_path());
    fs::create_symlink(outside / "secret.xml", temp);
    EXPECT_TRUE(writeFileAtomic(target, "<progress>mine</progress>"));
    EXPECT_EQ(read(target), "<progress>mine</progress>");
    EXPECT_EQ(read(outside / "secret.xml"), "<progress>someone else's</progress>");
    EXPECT_FALSE(fs::is_symlink(target));
}

// The clean-up removed any "*.tmp-<pid>" under app storage whose pid was not running: a
// grown-up's own files went with the game's.
TEST_F(StoredFilesTest, CleanUpRemovesOnlyTheGamesOwnTempFiles) {
    pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string dead = ".tmp-" + std::to_string(gone);
    struct Case {
        std::string file;
        bool removed;
    } cases[] = {
        {"User1/Grade - 2/progress.xml" + dead, true},
        {"Grade - 2/topiclist.txt" + dead, true},
        {"notes" + dead, false},
        {"photo.png" + dead, false},
        {"backup/old/deeper/progress.xml" + dead, false},
    };
    for (const Case& c : cases) write(data / c.file, "x");
    fs::create_symlink(outside / "secret.xml", data / ("linked.xml" + dead));
    EXPECT_EQ(removeStaleTempFiles(data), 2u);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(data / c.file), !c.removed) << c.file;
    EXPECT_TRUE(fs::is_symlink(data / ("linked.xml" + dead)));
    EXPECT_EQ(read(outside / "secret.xml"), "<progress>someone else's</progress>");
}
