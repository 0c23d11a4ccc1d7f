/*
 * Checks kit::SerialQueue from outside: tasks run in posting order on the queue's own thread, and
 * a queue built with a bound refuses posts past it. The tests read plain variables that the tasks
 * wrote, which they may do only once waitUntilIdle or the queue's destructor has returned.
 */
#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "foundation/SerialQueue.h"

namespace {

using kit::SerialQueue;

TEST(SerialQueueTest, Tasks_RunInPostedOrderOnTheQueuesThread) {
    std::vector<int> ran;  // written only by the queue's thread, read after waitUntilIdle
    // Stays true only while every task so far ran on the queue's thread.
    bool offThread = true;
    SerialQueue queue;
    for (int i = 0; i < 100; ++i) {
        ASSERT_TRUE(queue.tryPost([&, i] {
            offThread = offThread && queue.isOwnThread();
            ran.push_back(i);
        }));
    }
    queue.waitUntilIdle();
    ASSERT_EQ(ran.size(), 100u);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(ran[static_cast<std::size_t>(i)], i);
    EXPECT_TRUE(offThread);
    EXPECT_FALSE(queue.isOwnThread());
}

TEST(SerialQueueTest, Bounded_RefusesPastTheBoundAndDestructorRunsWhatIsQueued) {
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool open = false;
    int ran = 0;
    {
        SerialQueue queue(2);
        // Occupies the queue's thread until open is set, so the next two posts stay waiting and
        // fill the bound.
        ASSERT_TRUE(queue.tryPost([&] {
            std::unique_lock lock(mutex);
            started = true;
            changed.notify_all();
            changed.wait(lock, [&] { return open; });
        }));
        {
            std::unique_lock lock(mutex);
            changed.wait(lock, [&] { return started; });
        }
        EXPECT_TRUE(queue.tryPost([&] { ++ran; }));
        EXPECT_TRUE(queue.tryPost([&] { ++ran; }));
        EXPECT_FALSE(queue.tryPost([&] { ran += 100; })) << "the queue holds two waiting tasks at most";
        // Declared after queue, so destroyed before it: the mutex is free when the queue's
        // destructor waits for the blocked task, which needs it to wake.
        std::lock_guard lock(mutex);
        open = true;
        changed.notify_all();
    }
    EXPECT_EQ(ran, 2);
}

}  // namespace
