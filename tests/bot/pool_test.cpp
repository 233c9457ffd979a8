// Games over worker processes: every job's line comes back once, a worker that dies has its
// job reported as failed and the others still finish.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "Pool.h"

TEST(Pool, EveryJobComesBackOnceAndADeadWorkerIsReplaced) {
    std::map<int, std::pair<bool, std::string>> seen;
    int calls = 0;
    autoplay::Run_Pool(
        40, 4,
        [](int job) {
            if (job == 7 || job == 23) std::abort();  // a crash mid-job
            return "job " + std::to_string(job) + " by " + std::to_string(job * job);
        },
        [&](int job, bool ok, const std::string& line) {
            ++calls;
            EXPECT_EQ(seen.count(job), 0u) << "job " << job << " came back twice";
            seen[job] = {ok, line};
        });
    EXPECT_EQ(calls, 40);
    ASSERT_EQ(seen.size(), 40u);
    for (const auto& [job, result] : seen) {
        if (job == 7 || job == 23) {
            EXPECT_FALSE(result.first) << job;
            EXPECT_NE(result.second.find("died"), std::string::npos) << result.second;
        } else {
            EXPECT_TRUE(result.first) << job;
            EXPECT_EQ(result.second, "job " + std::to_string(job) + " by " + std::to_string(job * job));
        }
    }
}

TEST(Pool, MoreWorkersThanJobs) {
    int done = 0;
    autoplay::Run_Pool(
        2, 16, [](int job) { return std::to_string(job); },
        [&](int, bool ok, const std::string&) { done += ok; });
    EXPECT_EQ(done, 2);
}
