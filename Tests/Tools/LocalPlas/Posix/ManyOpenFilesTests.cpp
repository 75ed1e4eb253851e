// The service with more than 1,024 files open in its process: every connection it accepts then has a number that a
// wait built on select() could not watch, and a sign-in must still be answered.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

#include "Tests/Tools/LocalPlas/RunningService.h"
#include "Tests/Tools/LocalPlas/SessionHelpers.h"

namespace {

constexpr rlim_t held_files = 1100;
constexpr rlim_t wanted_limit = held_files + 200;  // and room for the service, its state and both ends of the sign-in

// Copies of /dev/null, held open, and the soft limit given back with them.
class HeldFiles {
public:
    HeldFiles() {
        getrlimit(RLIMIT_NOFILE, &before_);
        if (before_.rlim_cur != RLIM_INFINITY && before_.rlim_cur < wanted_limit) {
            rlimit raised = before_;
            raised.rlim_cur = wanted_limit;
            if (setrlimit(RLIMIT_NOFILE, &raised) != 0) return;
            restore_ = true;
        }
        const int null = open("/dev/null", O_RDONLY | O_CLOEXEC);
        if (null < 0) return;
        files_.push_back(null);
        while (files_.size() < held_files) {
            const int copy = fcntl(null, F_DUPFD_CLOEXEC, 0);
            if (copy < 0) return;
            files_.push_back(copy);
        }
    }
    ~HeldFiles() {
        for (const int file : files_)
            close(file);
        if (restore_) setrlimit(RLIMIT_NOFILE, &before_);
    }

    size_t count() const { return files_.size(); }
    int highest() const { return files_.empty() ? -1 : files_.back(); }

    // Whether the limit lets the files and the service be open together at all.
    static bool possible() {
        rlimit limit{};
        return getrlimit(RLIMIT_NOFILE, &limit) == 0 &&
               (limit.rlim_max == RLIM_INFINITY || limit.rlim_max >= wanted_limit);
    }

private:
    rlimit before_{};
    bool restore_ = false;
    std::vector<int> files_;
};

TEST(LocalPlasManyOpenFiles, ASignInIsAnsweredPastTheFirst1024) {
    if (!HeldFiles::possible())
        GTEST_SKIP() << "this system lets a process hold fewer than " << wanted_limit << " files";
    const HeldFiles held;
    ASSERT_EQ(held.count(), held_files);
    ASSERT_GE(held.highest(), 1024);

    test::RunningService plas;
    brn::Session session;
    session.set_plas(plas.url(), plas.folder / "session.dat");
    session.account.pl_sign_in("many_files", "password1", true, true);
    ASSERT_TRUE(test::run_until(session, [&] { return !session.account.signing_in; }));
    EXPECT_TRUE(session.account.signed_in) << session.events.pl_text;
    EXPECT_NE(session.account.account_id, 0u);
}

}  // namespace
