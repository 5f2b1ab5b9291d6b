// SPDX-License-Identifier: GPL-2.0-or-later
// Symbolic links in game folders that several players share. The player and
// another player are two plain users (ids no account needs, taken by forked
// children that give up root); only root can arrange their files, so the
// tests skip without it, and fail in CI.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "platform/dos/dos.h"
#include "platform/headless/headless.h"
#include "platform/headless/host_files.h"

namespace {

namespace fs = std::filesystem;
namespace err = pc::dos_error;
using pc::headless::FileBytes;
using pc::headless::PutFile;
using pc::headless::RunInChild;

constexpr uid_t kPlayer = 4401, kOther = 4402, kKeeper = 4403;  // the keeper made a shared folder
constexpr gid_t kGroup = 4400;                                  // the players' group
constexpr uid_t kRoot = 0;

// Only root can arrange the players' files and become each of them.
class DosFileLinks : public ::testing::Test {
protected:
    void SetUp() override {
        if (geteuid() == 0) return;
        if (std::getenv("CI") != nullptr) FAIL() << "CI runs as root: the test must not skip";
        GTEST_SKIP() << "skipped: only root can act as two plain users";
    }
};

// How a child ends that cannot become a player, or as one cannot enter the
// game folder (a TMPDIR that other users may not enter).
constexpr int kCannotBecomeUser = 100, kCannotEnter = 101;
constexpr const char* kWhyNot = "100: no setresuid, 101: TMPDIR closed to other users";

// Gives up root for good and becomes `user`, in the players' group.
void BecomeUser(uid_t user) {
    const gid_t groups[] = {kGroup};
    if (setgroups(1, groups) != 0 || setresgid(kGroup, kGroup, kGroup) != 0 ||
        setresuid(user, user, user) != 0)
        _exit(kCannotBecomeUser);
}

void MakeFolder(const fs::path& path, uid_t owner, gid_t group, mode_t mode) {
    fs::create_directories(path);
    ASSERT_EQ(chown(path.c_str(), owner, group), 0);
    ASSERT_EQ(chmod(path.c_str(), mode), 0);  // after chown, which clears set-id bits
}

void MakeLink(const fs::path& target, const fs::path& link, uid_t owner) {
    fs::remove(link);
    fs::create_symlink(target, link);
    ASSERT_EQ(lchown(link.c_str(), owner, kGroup), 0);
}

void MakePlayersFile(const fs::path& path, const std::string& bytes) {
    PutFile(path, bytes);
    ASSERT_EQ(chown(path.c_str(), kPlayer, kGroup), 0);
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
}

// The ways a program opens a file for writing. Each gives its DOS error and
// leaves "new" in the file where it could write.
const struct Opening {
    const char* what;
    std::function<uint16_t()> open;
} kOpenings[] = {
    {"DosOpen",
     [] {
         uint16_t handle = 0, done = 0;
         const uint16_t error = pc::DosOpen("kalmo.scr", pc::OpenMode::ReadWrite, handle);
         if (error != 0) return error;
         pc::DosWrite(handle, "new", 3, done);
         pc::DosWrite(handle, nullptr, 0, done);
         return pc::DosClose(handle);
     }},
    {"DosCreate",
     [] {
         uint16_t handle = 0, done = 0;
         const uint16_t error = pc::DosCreate("KALMO.SCR", 0, handle);
         if (error != 0) return error;
         pc::DosWrite(handle, "new", 3, done);
         return pc::DosClose(handle);
     }},
    {"the locked update",
     [] {
         uint16_t handle = 0, done = 0;
         const uint16_t error = pc::DosBeginUpdate("KALMO.SCR", handle);
         if (error != 0) return error;
         pc::DosWrite(handle, "new", 3, done);
         pc::DosWrite(handle, nullptr, 0, done);
         return pc::DosEndUpdate(handle, true);
     }},
};

// A link named KALMO.SCR in the game folder leads to a file of the
// player's. It is followed only where it belongs to the player or to the
// folder's owner, as the kernel follows links in sticky folders; any other
// is refused, and the file stays as it was.
TEST_F(DosFileLinks, ALinkIsFollowedOnlyWhereItBelongsToThePlayerOrTheFoldersOwner) {
    pc::headless::Machine machine;
    ASSERT_EQ(chmod(".", 0755), 0);
    MakeFolder("home", kPlayer, kGroup, 0700);
    const fs::path file = machine.WorkDir() / "home" / "authorized_keys";
    const struct Folder {
        const char* what;
        uid_t owner;
        mode_t mode;
    } folders[] = {
        {"a group's folder (2775)", kKeeper, 02775},
        {"a sticky folder (1777)", kRoot, 01777},
        {"the player's own folder (0755)", kPlayer, 0755},
    };
    const struct Owner {
        const char* what;
        uid_t user;  // kKeeper: the folder's owner
    } owners[] = {{"the player", kPlayer},
                  {"the folder's owner", kKeeper},
                  {"another user", kOther},
                  {"root", kRoot}};
    for (const Folder& folder : folders) {
        const fs::path game = machine.WorkDir() / ("game" + std::to_string(folder.mode));
        MakeFolder(game, folder.owner, kGroup, folder.mode);
        for (const Owner& owner : owners) {
            const uid_t linkOwner = owner.user == kKeeper ? folder.owner : owner.user;
            const bool followed = linkOwner == kPlayer || linkOwner == folder.owner;
            for (const Opening& opening : kOpenings) {
                const std::string what =
                    std::string(opening.what) + ", a link of " + owner.what + " in " + folder.what;
                MakePlayersFile(file, "the player's keys");
                MakeLink(file, game / "KALMO.SCR", linkOwner);
                const int error = RunInChild([&] {
                    BecomeUser(kPlayer);
                    if (chdir(game.c_str()) != 0) return kCannotEnter;
                    return static_cast<int>(opening.open());
                });
                ASSERT_LT(error, kCannotBecomeUser) << kWhyNot;
                EXPECT_EQ(error, followed ? 0 : err::kAccessDenied) << what;
                EXPECT_EQ(FileBytes(file), followed ? "new" : "the player's keys") << what;
                EXPECT_TRUE(fs::is_symlink(game / "KALMO.SCR")) << what;
                EXPECT_EQ(std::distance(fs::directory_iterator(game), fs::directory_iterator()), 1)
                    << what << ": something was left beside the link";
                EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()),
                                        fs::directory_iterator()),
                          1)
                    << what << ": something was left beside the file";
            }
        }
    }
}

// Every link on the way is judged: the player's own link to a link of
// another user's is refused too, and so is the other user's link to a
// folder on the way.
TEST_F(DosFileLinks, EveryLinkOnTheWayIsJudged) {
    pc::headless::Machine machine;
    ASSERT_EQ(chmod(".", 0755), 0);
    MakeFolder("home", kPlayer, kGroup, 0700);
    MakeFolder("shared", kKeeper, kGroup, 02775);
    MakeFolder("game", kPlayer, kGroup, 0755);
    const fs::path file = machine.WorkDir() / "home" / "authorized_keys";
    const struct Case {
        const char* what;
        std::function<void()> arrange;
    } cases[] = {
        {"the player's link to another user's link",
         [&] {
             MakeLink(file, "shared/scores", kOther);
             MakeLink(machine.WorkDir() / "shared/scores", "game/KALMO.SCR", kPlayer);
         }},
        {"the player's link through another user's link to a folder",
         [&] {
             MakeLink(file.parent_path(), "shared/sub", kOther);
             MakeLink(machine.WorkDir() / "shared/sub/authorized_keys", "game/KALMO.SCR", kPlayer);
         }},
    };
    for (const Case& c : cases) {
        MakePlayersFile(file, "the player's keys");
        c.arrange();
        for (const Opening& opening : kOpenings) {
            const int error = RunInChild([&] {
                BecomeUser(kPlayer);
                if (chdir("game") != 0) return kCannotEnter;
                return static_cast<int>(opening.open());
            });
            ASSERT_LT(error, kCannotBecomeUser) << kWhyNot;
            EXPECT_EQ(error, err::kAccessDenied) << opening.what << ", " << c.what;
            EXPECT_EQ(FileBytes(file), "the player's keys") << opening.what << ", " << c.what;
        }
    }
}

// In a group's folder another player may rename the player's own link away
// and put his own in its place at any moment. Swapping them as fast as he
// can while the player writes through the name, he never gets a write
// into the file his link names; the player's writes reach his own file.
TEST_F(DosFileLinks, ALinkSwappedInDuringTheLookIsNeverFollowed) {
    pc::headless::Machine machine;
    ASSERT_EQ(chmod(".", 0755), 0);
    MakeFolder("home", kPlayer, kGroup, 0700);
    MakeFolder("shared", kKeeper, kGroup, 02775);
    const fs::path keys = machine.WorkDir() / "home" / "authorized_keys";
    const fs::path scores = machine.WorkDir() / "home" / "scores";
    MakePlayersFile(keys, "the player's keys");
    MakePlayersFile(scores, "old");
    MakeLink(scores, "shared/KALMO.SCR", kPlayer);
    const pid_t swapper = fork();
    if (swapper == 0) {
        BecomeUser(kOther);
        if (chdir("shared") != 0) _exit(kCannotEnter);
        while (true) {
            rename("KALMO.SCR", "held");
            symlink(keys.c_str(), "KALMO.SCR");
            rename("held", "KALMO.SCR");
        }
    }
    const int result = RunInChild([&] {
        BecomeUser(kPlayer);
        if (chdir("shared") != 0) return kCannotEnter;
        int written = 0;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (std::chrono::steady_clock::now() < end) {
            for (const Opening& opening : kOpenings) {
                if (opening.open() == 0) ++written;
            }
        }
        return written > 0 ? 0 : 102;
    });
    kill(swapper, SIGKILL);
    waitpid(swapper, nullptr, 0);
    EXPECT_EQ(result, 0) << kWhyNot << ", 102: no write reached the player's own file";
    EXPECT_EQ(FileBytes(keys), "the player's keys");
    EXPECT_EQ(FileBytes(scores), "new");
}

}  // namespace
