// Snapshots as paused copies of the process: each branch goes on from exactly its snapshot's state, copies
// run side by side, and a copy that dies is reported as failed instead of being waited for.

#include "app/snapshot_tree.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <set>

namespace hl {
namespace {

// What a copy changes lives in the copy only: the test process's own value never moves.
int gCounter = 0;

struct Order {
    int add = 0;
    bool crash = false;
};
struct Report {
    int counter = 0;
};

void Work(const void* order, void* report) {
    const auto& o = *static_cast<const Order*>(order);
    if (o.crash) std::abort();
    gCounter += o.add;
    static_cast<Report*>(report)->counter = gCounter;
}

int WaitFor(SnapshotTree& tree) {
    const int id = tree.waitAny();
    EXPECT_GE(id, 0);
    return id;
}

TEST(SnapshotTree, BranchesGoOnFromTheirOwnSnapshotOnly) {
    gCounter = 100;
    SnapshotTree tree(Work);
    ASSERT_TRUE(tree.ok()) << tree.error();
    const int root = tree.takeRoot();
    ASSERT_GE(root, 0);
    gCounter = 0;  // after the root was taken: no copy sees it

    const int a = tree.branch(root, Order{1});
    const int b = tree.branch(root, Order{10});
    std::set<int> done{WaitFor(tree), WaitFor(tree)};
    EXPECT_EQ(done, (std::set<int>{a, b}));
    EXPECT_EQ(tree.report<Report>(a).counter, 101);
    EXPECT_EQ(tree.report<Report>(b).counter, 110);

    // A branch of a branch carries its parent's change; a second branch of the root does not see either.
    const int aa = tree.branch(a, Order{1000});
    EXPECT_EQ(WaitFor(tree), aa);
    EXPECT_EQ(tree.report<Report>(aa).counter, 1101);
    const int c = tree.branch(root, Order{5});
    EXPECT_EQ(WaitFor(tree), c);
    EXPECT_EQ(tree.report<Report>(c).counter, 105);

    EXPECT_EQ(gCounter, 0);
    EXPECT_EQ(tree.outstanding(), 0);
    EXPECT_EQ(tree.waitAny(), -1);  // nothing outstanding: no wait
}

TEST(SnapshotTree, ACopyThatDiesIsReportedAndTheOthersGoOn) {
    SnapshotTree tree(Work);
    const int root = tree.takeRoot();
    ASSERT_GE(root, 0);
    const int bad = tree.branch(root, Order{0, true});
    const int good = tree.branch(root, Order{2});
    std::set<int> done{WaitFor(tree), WaitFor(tree)};
    EXPECT_EQ(done, (std::set<int>{bad, good}));
    EXPECT_TRUE(tree.failed(bad));
    EXPECT_FALSE(tree.failed(good));
    EXPECT_EQ(tree.failures(), 1);
    // The dead copy's slot is free again and the good copy still branches.
    tree.drop(bad);
    const int next = tree.branch(good, Order{3});
    EXPECT_EQ(WaitFor(tree), next);
    EXPECT_EQ(tree.report<Report>(next).counter - tree.report<Report>(good).counter, 3);
}

TEST(SnapshotTree, DroppedSnapshotsFreeTheirSlots) {
    SnapshotTree tree(Work, SnapshotTree::Limits{4, 30});
    const int root = tree.takeRoot();
    int ids[3];
    for (int& id : ids) id = tree.branch(root, Order{1});
    for (int i = 0; i < 3; ++i) WaitFor(tree);
    EXPECT_EQ(tree.branch(root, Order{1}), -1);  // every slot in use
    for (int id : ids) tree.drop(id);
    // A dropped copy frees its slot as it ends, a moment later.
    int again = -1;
    for (int i = 0; i < 200 && again < 0; ++i) {
        again = tree.branch(root, Order{1});
        if (again < 0) usleep(5000);
    }
    EXPECT_GE(again, 0);
}

}  // namespace
}  // namespace hl
