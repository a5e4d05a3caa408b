/*
 * Tests the file layer's reads, writes and stamps. A write goes to a temporary name beside the
 * target and replaces the target only when the writer is closed, so each test lists the folder
 * afterwards to prove that no temporary was left behind. A stamp from StampFile or WriteFileBytes
 * lets a later write refuse a file that changed meanwhile. The POSIX-only tests run in forked
 * children: AsNobody, OnADiskOfItsOwn and the EXPECT_EXIT bodies. That way the change of user, a
 * private mount or a killing signal never reaches the test process itself.
 */
#include "platform/file_bytes.h"
#include "platform/file_replacement_native.h"
#include "platform/live_temporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/support/temp_folder.h"

#ifndef _WIN32
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace lithonote::platform {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The names in the folder, the planted ones and the file itself expected.
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Sorted, so that comparing with an expected vector does not depend on the order the directory
    // is iterated in.
    std::sort(names.begin(), names.end());
    return names;
}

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
    // An empty piece adds nothing, so the file ends as the pieces joined in order: 2 + 70000
    // bytes.
    writer.Write("");
    writer.Write(std::string(70000, 'c'));
    writer.Close();
    EXPECT_EQ(ReadFileBytes(folder / "f.bin"), "ab" + std::string(70000, 'c'));
}

TEST(FileBytes, FilesThatCannotBeOpenedOrMadeRaiseTheFileError) {
    TempFolder folder;
    EXPECT_THROW(ReadFileBytes(folder / "missing.bin"), EFileError);
    // The writer fails at construction when the parent folder is missing, not at its first Write.
    EXPECT_THROW(TFileBytesWriter(folder / "no" / "such.bin"), EFileError);
    EXPECT_THROW(CheckFileWritable(folder / "no" / "such.bin"), EFileError);
}

TEST(FileBytes, AFolderIsNamedAsOneWhenReadOrWritten) {
    TempFolder folder;
    fs::create_directory(folder / "sub");
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { ReadFileBytes(folder / "sub"); }, [&] { WriteFileBytes(folder / "sub", "x"); },
             [&] { CheckFileWritable(folder / "sub"); }}) {
        try {
            action();
            ADD_FAILURE() << "no error";
        } catch (const EFileError& error) {
            // Only the message's tail after the quoted path is matched, because the path itself
            // differs from run to run.
            EXPECT_NE(std::string(error.what()).find("sub': it is a folder"), std::string::npos)
                << error.what();
        }
    }
    // None of the three operations may replace or remove the folder.
    EXPECT_TRUE(fs::is_directory(folder / "sub"));
}

TEST(FileReplacement, TheTargetKeepsItsOldBytesUntilClose) {
    TempFolder folder;
    WriteFileBytes(folder / "f.xml", "old");
    {
        TFileBytesWriter writer(folder / "f.xml");
        writer.Write("new, half");
        // While the writer is open its bytes sit in the temporary, so the target still reads old.
        EXPECT_EQ(ReadFileBytes(folder / "f.xml"), "old");
        // Given up without Close, as when the program stops half way.
    }
    EXPECT_EQ(ReadFileBytes(folder / "f.xml"), "old");
    // A writer destroyed without Close leaves neither its temporary nor new bytes.
    EXPECT_EQ(Names(folder / ""), std::vector<std::string>{"f.xml"});
    WriteFileBytes(folder / "f.xml", "new");
    EXPECT_EQ(ReadFileBytes(folder / "f.xml"), "new");
    EXPECT_EQ(Names(folder / ""), std::vector<std::string>{"f.xml"});
}

TEST(FileReplacement, TemporaryNamesAreBesideTheTargetAndNotTheSameTwice) {
    // The path is never made, so naming a temporary touches no disk. Each name starts with "."
    // plus the target's name plus ".", which the stamp test further down relies on to tell
    // temporaries apart.
    const fs::path target = fs::path("folder") / "f.xml";
    const fs::path first = TemporaryNameBeside(target);
    const fs::path second = TemporaryNameBeside(target);
    EXPECT_EQ(first.parent_path(), target.parent_path());
    EXPECT_NE(first, second);
    EXPECT_EQ(first.filename().string().rfind(".f.xml.", 0), 0U) << first;
}

TEST(FileReplacement, AFileOfTwoHardLinksIsChangedUnderBothNames) {
    TempFolder folder;
    WriteFileBytes(folder / "a.xml", "old");
    fs::create_hard_link(folder / "a.xml", folder / "b.xml");
    // The replacement must keep the file itself, not just the name, or b.xml would keep "old".
    WriteFileBytes(folder / "a.xml", "new content");
    EXPECT_EQ(ReadFileBytes(folder / "b.xml"), "new content");
#ifndef _WIN32
    // The C++ library of the Windows build always counts one link.
    EXPECT_EQ(fs::hard_link_count(folder / "a.xml"), 2U);
#endif
    // equivalent checks that both names are one file, which still holds where the link count does
    // not.
    EXPECT_TRUE(fs::equivalent(folder / "a.xml", folder / "b.xml"));
    EXPECT_EQ(Names(folder / ""), (std::vector<std::string>{"a.xml", "b.xml"}));
}

#ifndef _WIN32
TEST(FileBytes, AFileThatCannotBeOpenedIsSaidWhyByItsPath) {
    TempFolder folder;
    fs::create_symlink("loop.xml", folder / "loop.xml");
    fs::create_symlink("b.xml", folder / "a.xml");
    fs::create_symlink("a.xml", folder / "b.xml");
    WriteFileBytes(folder / "plain.xml", "x");
    // a.xml and b.xml point at each other, and loop.xml points at itself. plain.xml/x.xml runs its
    // path through a file. Each message must stay on a single line.
    const std::pair<fs::path, std::string> cases[] = {
        {folder / "missing.xml", "missing.xml': no such file"},
        {folder / "loop.xml", "loop.xml': a loop of symbolic links, or too many levels of them"},
        {folder / "a.xml", "a.xml': a loop of symbolic links, or too many levels of them"},
        {folder / "plain.xml" / "x.xml", "x.xml': a part of its path is a file, not a folder"},
    };
    for (const auto& [path, message] : cases) {
        try {
            ReadFileBytes(path);
            ADD_FAILURE() << "no error for " << path;
        } catch (const EFileError& error) {
            const std::string what = error.what();
            EXPECT_NE(what.find(message), std::string::npos) << what;
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
}

TEST(FileReplacement, ASymbolicLinkStaysAndItsTargetIsUpdated) {
    TempFolder folder;
    fs::create_directory(folder / "real");
    WriteFileBytes(folder / "real/f.xml", "old");
    fs::create_symlink("real/f.xml", folder / "link.xml");
    fs::create_symlink("link.xml", folder / "link2.xml");
    // The write goes through two links, link2.xml to link.xml to real/f.xml. The links stay links,
    // and the listing of real/ shows that no temporary remained beside the final target.
    WriteFileBytes(folder / "link2.xml", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "link.xml"));
    EXPECT_TRUE(fs::is_symlink(folder / "link2.xml"));
    EXPECT_EQ(ReadFileBytes(folder / "real/f.xml"), "new");
    EXPECT_EQ(Names(folder / "real"), std::vector<std::string>{"f.xml"});
    // A link to a file not yet there makes the file.
    fs::create_symlink("real/g.xml", folder / "dangling.xml");
    WriteFileBytes(folder / "dangling.xml", "made");
    EXPECT_TRUE(fs::is_symlink(folder / "dangling.xml"));
    EXPECT_EQ(ReadFileBytes(folder / "real/g.xml"), "made");
}

TEST(FileReplacement, TheModeAndOwnerAreKept) {
    TempFolder folder;
    for (const mode_t mode : {0600U, 0640U, 0604U, 0755U}) {
        const fs::path file = folder / "f.xml";
        // Removed first, so each mode is set on a fresh file and not carried over from the round
        // before.
        fs::remove(file);
        WriteFileBytes(file, "old");
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_EQ(::chown(file.c_str(), 65534, 65534), 0);
        WriteFileBytes(file, "new");
        struct stat status {};
        ASSERT_EQ(::stat(file.c_str(), &status), 0);
        // Only the permission bits, masked with 07777, are compared; the type bits are dropped.
        EXPECT_EQ(status.st_mode & 07777, mode) << std::oct << mode;
        EXPECT_EQ(status.st_uid, 65534U);
        EXPECT_EQ(status.st_gid, 65534U);
        EXPECT_EQ(ReadFileBytes(file), "new");
    }
}

TEST(FileReplacement, AFifoOrADeviceIsRefusedAndLeftAsItIs) {
    TempFolder folder;
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0644), 0);
    for (const fs::path& target : {folder / "pipe", fs::path("/dev/null")}) {
        try {
            CheckFileWritable(target);
            ADD_FAILURE() << "no error for " << target;
        } catch (const EFileError& error) {
            EXPECT_NE(std::string(error.what()).find("not a regular file"), std::string::npos);
        }
        // After the check refuses, the write itself must refuse too. The fifo stays a fifo,
        // /dev/null stays a device, and nothing else appears in the folder.
        EXPECT_THROW(WriteFileBytes(target, "x"), EFileError);
    }
    EXPECT_TRUE(fs::is_fifo(folder / "pipe"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(Names(folder / ""), std::vector<std::string>{"pipe"});
}

TEST(FileReplacement, ALinkPlantedAtAGuessableNameIsNeverFollowed) {
    TempFolder folder;
    WriteFileBytes(folder / "victim", "victim's own");
    WriteFileBytes(folder / "f.xml", "old");
    // These names are links to victim at names a writer might pick for its temporary or backup.
    // The write must go to f.xml alone, victim must keep its content, and every planted link must
    // still be there afterwards.
    const std::vector<std::string> planted = {"f.xml.lnhost-tmp", "f.xml.tmp", ".f.xml.tmp",
                                              "f.xml~"};
    for (const auto& name : planted) {
        fs::create_symlink("victim", folder / name);
    }
    WriteFileBytes(folder / "f.xml", "new");
    EXPECT_EQ(ReadFileBytes(folder / "f.xml"), "new");
    EXPECT_EQ(ReadFileBytes(folder / "victim"), "victim's own");
    std::vector<std::string> expected = planted;
    expected.insert(expected.end(), {"f.xml", "victim"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(Names(folder / ""), expected);
}

// Runs the action as the unprivileged user "nobody" when the tests run as root, whom no
// folder's mode stops; its result is the process's exit code.
int AsNobody(const std::function<int()>& action) {
    // A process that is not root is already stopped by folder modes, so the action runs in this
    // process.
    if (::geteuid() != 0) {
        return action();
    }
    // The action runs in a child, so that the change of user cannot reach the test process.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group is changed first, because once the user is 65534 the process may no longer
        // change its group. Exit code 99 means the identity could not be dropped.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) {
            ::_exit(99);
        }
        ::_exit(action());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // 98 means the child did not exit normally, for example because a signal killed it.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
}

TEST(FileReplacement, AReadOnlyFolderIsRefusedBeforeAndAtTheWrite) {
    TempFolder folder;
    const fs::path locked = folder / "locked";
    fs::create_directory(locked);
    WriteFileBytes(locked / "f.xml", "old");
    // The parent folder is made traversable, so that user 65534 can reach the locked folder at
    // all.
    ASSERT_EQ(::chmod((folder / "").c_str(), 0755), 0);
    ASSERT_EQ(::chown(locked.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown((locked / "f.xml").c_str(), 65534, 65534), 0);
    // The folder is owned by 65534 but has no write bit, so even its owner may not make or rename
    // entries in it.
    ASSERT_EQ(::chmod(locked.c_str(), 0555), 0);
    const int refused = AsNobody([&] {
        int found = 0;
        for (const auto& action :
             std::vector<std::function<void()>>{[&] { CheckFileWritable(locked / "f.xml"); },
                                                [&] { WriteFileBytes(locked / "f.xml", "new"); },
                                                [&] { WriteFileBytes(locked / "g.xml", "new"); }}) {
            try {
                action();
            } catch (const EFileError& error) {
                // Each refusal that names the folder as read-only adds one, so 3 means the check,
                // the rewrite and the new file were all refused.
                found += std::string(error.what()).find("read-only") != std::string::npos;
            }
        }
        return found;
    });
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(ReadFileBytes(locked / "f.xml"), "old");
    EXPECT_EQ(Names(locked), std::vector<std::string>{"f.xml"});
    // The same folder, writable by its owner: the write goes through.
    ASSERT_EQ(::chmod(locked.c_str(), 0755), 0);
    EXPECT_EQ(AsNobody([&] {
                  WriteFileBytes(locked / "f.xml", "new");
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadFileBytes(locked / "f.xml"), "new");
}

// The signals that end a process by default, by name for the messages.
const std::vector<std::pair<int, const char*>> kEndingSignals = {
    {SIGINT, "SIGINT"}, {SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}};

TEST(FileReplacement, ASignalThatEndsTheProcessHalfWayLeavesNoTemporaryFile) {
    TempFolder folder;
    // In each round the child holds two open writers: one replacing the existing f.xml and one for
    // a new g.xml. After the signal kills it, only f.xml with its old bytes may remain, with no
    // temporary and no g.xml.
    for (const auto& [signal, name] : kEndingSignals) {
        WriteFileBytes(folder / "f.xml", "old");
        EXPECT_EXIT(
            {
                TFileBytesWriter first(folder / "f.xml");
                first.Write("new, half");
                TFileBytesWriter second(folder / "g.xml");
                second.Write("new");
                ::raise(signal);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signal), "")
            << name;
        EXPECT_EQ(Names(folder / ""), std::vector<std::string>{"f.xml"}) << name;
        EXPECT_EQ(ReadFileBytes(folder / "f.xml"), "old") << name;
    }
}

TEST(FileReplacement, OnlySignalsLeftAtTheirDefaultAreTakenAndOnlyWhileATemporaryLives) {
    TempFolder folder;
    struct sigaction saved {};
    ASSERT_EQ(::sigaction(SIGTERM, nullptr, &saved), 0);
    using Handler = void (*)(int);
    const Handler own = [](int) {};
    // The three cases are the default action, an ignored signal and the program's own handler.
    for (const Handler before : {SIG_DFL, SIG_IGN, own}) {
        struct sigaction action {};
        action.sa_handler = before;
        ASSERT_EQ(::sigaction(SIGTERM, &action, nullptr), 0);
        {
            const TFileBytesWriter writer(folder / "f.xml");
            ASSERT_EQ(::sigaction(SIGTERM, nullptr, &action), 0);
            // The default alone is replaced; an ignored or handled signal is the program's.
            EXPECT_EQ(action.sa_handler == before, before != SIG_DFL);
        }
        ASSERT_EQ(::sigaction(SIGTERM, nullptr, &action), 0);
        // Once the writer is gone, whatever was there before is back.
        EXPECT_EQ(action.sa_handler, before);
    }
    // Restores the test process's own SIGTERM disposition.
    ASSERT_EQ(::sigaction(SIGTERM, &saved, nullptr), 0);
    // An ignored signal does not end a process that is writing.
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_IGN);
            TFileBytesWriter writer(folder / "f.xml");
            ::raise(SIGHUP);
            writer.Write("new");
            writer.Close();
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    // The child's write is visible in this process, so the ignored SIGHUP neither killed the
    // writer nor spoiled its output.
    EXPECT_EQ(ReadFileBytes(folder / "f.xml"), "new");
}

TEST(FileReplacement, WhileSignalsAreHeldTheyWaitAndEndTheProcessAfter) {
    TempFolder folder;
    // Raised in the holding thread, and sent to the process from a thread started before the
    // hold (so not blocking it), which the system then picks to take it.
    for (const bool from_another_thread : {false, true}) {
        // Cleared, so the second round's listing is not passed by the first round's file.
        fs::remove(folder / "held");
        EXPECT_EXIT(
            {
                const TFileBytesWriter writer(folder / "f.xml");
                std::promise<void> go;
                std::thread other;
                if (from_another_thread) {
                    // The thread waits on the promise, so its kill can only come once the hold has
                    // begun.
                    other = std::thread([ready = go.get_future()] {
                        ready.wait();
                        ::kill(::getpid(), SIGTERM);
                    });
                }
                {
                    const TEndingSignalsHeld held;
                    if (from_another_thread) {
                        go.set_value();
                        other.join();
                    } else {
                        ::raise(SIGTERM);
                    }
                    WriteFileBytes(folder / "held", "the hold's work done");
                }
                std::_Exit(0);
            },
            ::testing::KilledBySignal(SIGTERM), "")
            << "from another thread: " << from_another_thread;
        // The work done inside the hold finished before the delayed SIGTERM killed the process.
        // f.xml was never made and its temporary is gone, so "held" is all that is left.
        EXPECT_EQ(Names(folder / ""), std::vector<std::string>{"held"})
            << "from another thread: " << from_another_thread;
    }
}

// Runs the action in a child process with a disk of its own, mounted by a shell command in a
// mount namespace of the child's that no one else sees, and gives back what the action found;
// nothing when this system does not let the process mount it.
std::optional<std::string> OnADiskOfItsOwn(const std::string& mount,
                                           const std::function<std::string()>& action) {
    // The pipe carries the action's result from the child. The parent reads until end of file,
    // which comes when the child exits and its write end closes.
    int pipe[2];
    if (::pipe(pipe) != 0) {
        return std::nullopt;
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipe[0]);
        // The new mount namespace plus a private, recursive root keep the mount from being seen
        // outside the child. The mount command's output is discarded.
        const bool mounted =
            ::unshare(CLONE_NEWNS) == 0 &&
            std::system(("mount --make-rprivate / && (" + mount + ") >/dev/null 2>&1").c_str()) ==
                0;
        const std::string found = mounted ? action() : std::string();
        const bool told =
            ::write(pipe[1], found.data(), found.size()) == static_cast<ssize_t>(found.size());
        ::_exit(mounted && told ? 0 : 1);
    }
    ::close(pipe[1]);
    std::string found;
    char buffer[4096];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
        found.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(pipe[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Any failure to fork, mount or report gives nullopt. The caller counts that as not run, not
    // as failed.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? std::optional(found) : std::nullopt;
}

// Writes `fresh` over a file of two hard links holding `old`, and tells what came of it: the
// outcome, what each name holds, and the names in the folder.
std::string WriteOverTwoLinks(const fs::path& folder, const std::string& old,
                              const std::string& fresh) {
    WriteFileBytes(folder / "a.xml", old);
    fs::create_hard_link(folder / "a.xml", folder / "b.xml");
    std::string outcome = "written";
    try {
        WriteFileBytes(folder / "a.xml", fresh);
    } catch (const EFileError& error) {
        const std::string message = error.what();
        // The outcome is "refused" only when the message names the file and says nothing was "kept
        // in" another place. Any other message becomes the outcome itself, so the comparison shows
        // it.
        outcome = message.find(DescribeFile(folder / "a.xml")) != std::string::npos &&
                          message.find("kept in") == std::string::npos
                      ? "refused"
                      : message;
    }
    for (const char* name : {"a.xml", "b.xml"}) {
        const std::string bytes = ReadFileBytes(folder / name);
        outcome += std::string("; ") + name +
                   (bytes == old     ? " old"
                    : bytes == fresh ? " new"
                                     : " other");
    }
    outcome += "; names";
    for (const std::string& name : Names(folder)) {
        // Skipped, because a freshly made ext2 has lost+found.
        outcome += name == "lost+found" ? "" : " " + name;
    }
    return outcome;
}

TEST(FileReplacement, AHardLinkedFileThatDoesNotFitKeepsItsOldBytesUnderBothNames) {
    TempFolder folder;
    const fs::path disk = folder / "disk";
    const fs::path image = folder / "ext2.img";
    fs::create_directory(disk);
    const std::string at = " '" + disk.string() + "'";
    // 64 KiB of tmpfs is 16 pages: the old content takes one, the new its own beside it and
    // as much again on the target. ramfs cannot reserve and tells no size; a small ext2 cannot
    // reserve either and tells its free room (about 900 KiB once made).
    const std::string tmpfs = "mount -t tmpfs -o size=64k tmpfs" + at;
    const std::string ramfs = "mount -t ramfs ramfs" + at;
    const std::string ext2 = "mkfs.ext2 -q -F '" + image.string() + "' 1024 && mount -o loop '" +
                             image.string() + "'" + at;
    // Written means both names hold the new bytes. Refused means both keep the old ones. In either
    // case only the two names are left.
    const char* written = "written; a.xml new; b.xml new; names a.xml b.xml";
    const char* refused = "refused; a.xml old; b.xml old; names a.xml b.xml";
    struct Case {
        std::string mount;
        std::size_t size;
        const char* expected;
    };
    std::vector<std::string> not_run;
    // Worked with 4 KiB pages: 8 KiB new is 2 + 2 + 1 old = 5 pages of 16, so it is written. 40
    // KiB is 10 + 10 + 1 = 21 pages, so it is refused. On ext2, 100 KiB twice fits in about 900
    // KiB, while 600 KiB twice does not. ramfs has no limit, so the write goes through.
    for (const Case& c : {Case{tmpfs, 8 << 10, written}, Case{tmpfs, 40 << 10, refused},
                          Case{ramfs, 40 << 10, written}, Case{ext2, 100 << 10, written},
                          Case{ext2, 600 << 10, refused}}) {
        const std::optional<std::string> found = OnADiskOfItsOwn(c.mount, [&] {
            return WriteOverTwoLinks(disk, std::string(4096, 'o'), std::string(c.size, 'n'));
        });
        if (!found) {
            not_run.push_back(c.mount);
            continue;
        }
        EXPECT_EQ(*found, c.expected) << c.mount << ", " << c.size << " bytes";
    }
    // Cases that could not mount are reported, not failed, so the test passes on systems that
    // forbid mounting.
    if (!not_run.empty()) {
        std::cout << "not run, this system does not let the tests mount a disk:";
        for (const std::string& mount : not_run) {
            std::cout << "\n  " << mount;
        }
        std::cout << "\n";
    }
}
#endif

// How many of the check, the write and the writer refuse the target as a read-only file.
int ReadOnlyRefusals(const fs::path& target) {
    int found = 0;
    for (const auto& action : std::vector<std::function<void()>>{
             [&] { CheckFileWritable(target); }, [&] { WriteFileBytes(target, "new"); },
             [&] { const TFileBytesWriter writer(target); }}) {
        try {
            action();
        } catch (const EFileError& error) {
            found += std::string(error.what()) ==
                     "cannot write " + DescribeFile(target) + ": the file is read-only";
        }
    }
    return found;
}

TEST(FileReplacement, AReadOnlyFileIsRefusedBeforeAnyByteWhateverItsFolderAllows) {
    TempFolder folder;
    const fs::perms read_only =
        fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    struct Case {
        const char* name;
        const char* target;
        std::function<void(const fs::path&)> make;  // beside "f.xml", old and read-only
        // When true, the refusals are counted as user 65534, to whom the file's mode, and not
        // root's rights, applies.
        bool as_nobody;                             // whom the mode's write bits stop
    };
    const std::vector<Case> cases = {
        {"no write bit", "f.xml", [](const fs::path&) {}, false},
        {"two hard links", "f.xml",
         [](const fs::path& at) { fs::create_hard_link(at / "f.xml", at / "g.xml"); }, false},
#ifndef _WIN32
        {"through a symbolic link", "link.xml",
         [](const fs::path& at) { fs::create_symlink("f.xml", at / "link.xml"); }, false},
        {"another's file in one's own folder", "f.xml",
         [](const fs::path& at) {
             fs::permissions(at / "f.xml", fs::perms::owner_write, fs::perm_options::add);
             // The file gets its owner write bit back but stays root's, while the folder becomes
             // 65534's. The file is therefore read-only to that user even though they may replace
             // entries in the folder.
             ASSERT_EQ(::chown(at.c_str(), 65534, 65534), 0);
         },
         true},
#endif
    };
    for (const Case& c : cases) {
        const fs::path at = folder / c.name;
        fs::create_directory(at);
        WriteFileBytes(at / "f.xml", "old");
        fs::permissions(at / "f.xml", read_only);
        c.make(at);
        // The names are taken before the attempts, so any name added or lost afterwards shows.
        const std::vector<std::string> names = Names(at);
#ifndef _WIN32
        ASSERT_EQ(::chmod((folder / "").c_str(), 0755), 0);
        const int refused = c.as_nobody ? AsNobody([&] { return ReadOnlyRefusals(at / c.target); })
                                        : ReadOnlyRefusals(at / c.target);
#else
        const int refused = ReadOnlyRefusals(at / c.target);
#endif
        EXPECT_EQ(refused, 3) << c.name;
        EXPECT_EQ(Names(at), names) << c.name;
        for (const std::string& name : names) {
            EXPECT_EQ(ReadFileBytes(at / name), "old") << c.name << ": " << name;
        }
        // Writable again, for the folder's removal where read-only files cannot be deleted.
        fs::permissions(at / "f.xml", fs::perms::owner_write, fs::perm_options::add);
    }
}

TEST(FileStamp, AStampTellsWhichFileIsThereHowLongAndWhenLastWritten) {
    TempFolder folder;
    const fs::path file = folder / "f.xml";
    // A missing file, or a missing folder on its path, both give the default stamp and raise no
    // error.
    EXPECT_EQ(StampFile(file), TFileStamp{});
    EXPECT_EQ(StampFile(folder / "no" / "f.xml"), TFileStamp{});
    const TFileStamp written = WriteFileBytes(file, "old");
    const TFileStamp read = StampFile(file);
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.size, 3U);
    // The stamp a write returns equals the one read back, so it can serve as the next write's
    // expectation.
    EXPECT_EQ(read, written);
    EXPECT_EQ(StampFile(file), read);
#ifdef _WIN32
    // The C++ library of the Windows build reads and sets whole seconds only: a time set a
    // second on is seen to the step, the part of a second gone.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
    const TFileStamp touched = StampFile(file);
    EXPECT_NE(touched, read);
    EXPECT_EQ(touched.modified_seconds, read.modified_seconds + 1);
    EXPECT_EQ(touched.modified_nanoseconds, 0);
#else
    // Written to the nanosecond where the system keeps that much.
    fs::last_write_time(file, fs::last_write_time(file) + std::chrono::nanoseconds(1));
    const TFileStamp touched = StampFile(file);
    EXPECT_NE(touched, read);
    // Both times are turned into nanoseconds, so a step across a second boundary is still counted
    // as 1.
    EXPECT_EQ(touched.modified_seconds * 1000000000 + touched.modified_nanoseconds -
                  read.modified_seconds * 1000000000 - read.modified_nanoseconds,
              1);
#endif
    // The size stays 3 bytes, so only the time or the file's identity can make this stamp differ.
    EXPECT_NE(WriteFileBytes(file, "new"), touched);
#ifndef _WIN32
    fs::create_symlink("f.xml", folder / "link.xml");
    EXPECT_EQ(StampFile(folder / "link.xml"), StampFile(file));
#endif
}

// What another program may do to the file while it is open for editing.
struct Change {
    const char* name;
    std::function<void(const fs::path&)> apply;
    const char* described;
    // When true, the change happens in place, so a second hard link sees it. When false, the name
    // now leads to another file, or to none.
    bool same_file;  // the file itself changed, under all its names
};

const std::vector<Change> kChanges = {
    {"rewritten longer",
     [](const fs::path& file) {
         std::ofstream(file, std::ios::binary | std::ios::trunc) << "other!";
     },
     "its size went from 3 to 6 bytes", true},
    {"touched",
     [](const fs::path& file) {
         fs::last_write_time(file, fs::last_write_time(file) + std::chrono::seconds(1));
     },
     "its modification time changed", true},
    {"replaced by a file alike",
     [](const fs::path& file) {
         const fs::path other = file.parent_path() / "other";
         std::ofstream(other, std::ios::binary) << "xyz";
         fs::last_write_time(other, fs::last_write_time(file));
         fs::rename(other, file);
     },
     "it was replaced by another file", false},
    {"deleted", [](const fs::path& file) { fs::remove(file); }, "it was deleted", false},
};

TEST(FileReplacement, AWriteExpectingAStampRefusesAFileAnotherProgramChanged) {
    TempFolder folder;
    for (const bool linked : {false, true}) {
        for (const Change& change : kChanges) {
            // Each change runs in its own folder, both with one name and with a second hard link.
            const std::string label = change.name + std::string(linked ? ", two names" : "");
            const fs::path at = folder / label;
            fs::create_directory(at);
            WriteFileBytes(at / "f.xml", "old");
            if (linked) {
                fs::create_hard_link(at / "f.xml", at / "g.xml");
            }
            const TFileStamp read = StampFile(at / "f.xml");
            TFileBytesWriter writer(at / "f.xml", &read);
            writer.Write("new");
            // The change comes after Write and before Close, while the new bytes are still in the
            // temporary.
            change.apply(at / "f.xml");
            std::vector<std::string> names = Names(at);  // the writer's temporary file aside
            // Dot-names are dropped because they are the writer's temporaries, which Close must
            // remove.
            std::erase_if(names, [](const std::string& name) { return name[0] == '.'; });
            const std::string left = fs::exists(at / "f.xml") ? ReadFileBytes(at / "f.xml") : "";
            try {
                writer.Close();
                ADD_FAILURE() << label << ": no error";
            } catch (const EFileChanged& error) {
                EXPECT_EQ(error.what(), "cannot write " + DescribeFile(at / "f.xml") +
                                            ": another program changed it since it was read (" +
                                            change.described + ")")
                    << label;
            }
            // What the other program left is left; the other name keeps the old bytes.
            EXPECT_EQ(Names(at), names) << label;
            if (fs::exists(at / "f.xml")) {
                EXPECT_EQ(ReadFileBytes(at / "f.xml"), left) << label;
            }
            if (linked) {
                // g.xml follows the file only for changes made in place. After a replacement or
                // deletion it still holds the old bytes.
                EXPECT_EQ(ReadFileBytes(at / "g.xml"), change.same_file ? left : "old") << label;
            }
        }
    }
}

TEST(FileReplacement, AFileMadeSinceItWasFoundMissingCountsAsChanged) {
    TempFolder folder;
    // The expected stamp records that the file is missing, so a file that appears later breaks the
    // expectation.
    const TFileStamp missing = StampFile(folder / "f.xml");
    TFileBytesWriter writer(folder / "f.xml", &missing);
    writer.Write("new");
    std::ofstream(folder / "f.xml", std::ios::binary) << "someone's";
    EXPECT_THROW(writer.Close(), EFileChanged);
    // The other program's file is kept, and no temporary is left.
    EXPECT_EQ(ReadFileBytes(folder / "f.xml"), "someone's");
    EXPECT_EQ(Names(folder / ""), std::vector<std::string>{"f.xml"});
}

TEST(FileReplacement, EachWriteGivesTheStampTheNextExpects) {
    TempFolder folder;
    for (const bool linked : {false, true}) {
        const fs::path file = folder / (linked ? "linked.xml" : "f.xml");
        TFileStamp stamp = StampFile(file);
        stamp = WriteFileBytes(file, "first", &stamp);
        if (linked) {
            fs::create_hard_link(file, folder / "other name.xml");
            // The stamp is taken again once the second name exists, and the writes after that must
            // then each be accepted.
            stamp = StampFile(file);
        }
        // "third" is written twice, so writing the same bytes again must also pass its own stamp
        // and give a matching one.
        for (const std::string bytes : {"second, longer", "third", "third"}) {
            stamp = WriteFileBytes(file, bytes, &stamp);
            EXPECT_EQ(stamp, StampFile(file)) << file << ": " << bytes;
            EXPECT_EQ(ReadFileBytes(file), bytes);
        }
    }
}

TEST(FileBytes, NewContentBesideAFileTakesTheFirstFreeNameAndOverwritesNothing) {
    TempFolder folder;
    struct Case {
        const char* file;
        std::vector<std::string> taken;
        const char* expected;
    };
    // The counter goes before the last extension, or at the end when there is none, and the first
    // number not taken is used.
    const std::vector<Case> cases = {
        {"x.xml", {}, "x.unsaved-1.xml"},
        {"y.xml", {"y.unsaved-1.xml", "y.unsaved-2.xml"}, "y.unsaved-3.xml"},
        {"notes", {"notes.unsaved-1"}, "notes.unsaved-2"},
    };
    for (const Case& c : cases) {
        for (const std::string& name : c.taken) {
            WriteFileBytes(folder / name, "someone's");
        }
        const fs::path made = WriteNewFileBeside(folder / c.file, "unsaved work");
        EXPECT_EQ(made, folder / c.expected);
        EXPECT_EQ(ReadFileBytes(made), "unsaved work");
        for (const std::string& name : c.taken) {
            EXPECT_EQ(ReadFileBytes(folder / name), "someone's") << name;
        }
    }
#ifndef _WIN32
    // A link planted at the next name, even to nowhere, is a taken name, not a way through.
    fs::create_symlink("victim", folder / "x.unsaved-2.xml");
    // The link counts as taken even though it leads nowhere, so 3 is used, and nothing is made
    // through the link.
    EXPECT_EQ(WriteNewFileBeside(folder / "x.xml", "more"), folder / "x.unsaved-3.xml");
    EXPECT_FALSE(fs::exists(folder / "victim"));
#endif
    // A missing folder raises the file error instead of making a name.
    EXPECT_THROW(WriteNewFileBeside(folder / "no" / "x.xml", "lost?"), EFileError);
}

}  // namespace
}  // namespace lithonote::platform
