#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <stop_token>
#include <thread>
#include <type_traits>
#include <utility>

namespace testsupport {

// A thread of a test, joined when the guard goes, also when an assertion or an exception ends the test early (its
// function, when it takes a std::stop_token, is first asked to stop). An exception that leaves the function fails
// the test instead of ending the program.
class TestThread
{
public:
    TestThread() = default;
    template <typename Function>
    explicit TestThread(Function function)
        : m_thread([function = std::move(function)](std::stop_token stop) mutable {
            try {
                if constexpr (std::is_invocable_v<Function &, std::stop_token>)
                    function(std::move(stop));
                else
                    function();
            } catch (const std::exception &error) {
                ADD_FAILURE() << "the test's thread ended on an exception: " << error.what();
            } catch (...) {
                ADD_FAILURE() << "the test's thread ended on an exception";
            }
        })
    {
    }

    // Waits for the function to end by itself.
    void join()
    {
        if (m_thread.joinable())
            m_thread.join();
    }

private:
    std::jthread m_thread;
};

// Waits `duration`, or less when a stop is requested; whether it waited it all.
inline bool sleepFor(const std::stop_token &stop, std::chrono::milliseconds duration)
{
    std::mutex mutex;
    std::condition_variable_any woken;
    std::unique_lock lock(mutex);
    woken.wait_for(lock, stop, duration, [] { return false; });
    return !stop.stop_requested();
}

} // namespace testsupport
