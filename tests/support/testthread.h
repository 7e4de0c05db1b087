#pragma once

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace testsupport {

// The exception being handled, by its type and, when it has one, its message; called only inside a catch.
inline std::string currentException()
{
    const auto typeName = [](const std::type_info *type) -> std::string {
        if (type == nullptr)
            return "an exception of unknown type";
        int status = 0;
        const std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(type->name(), nullptr, nullptr, &status), &std::free);
        return status == 0 && demangled ? demangled.get() : type->name();
    };
    try {
        throw;
    } catch (const std::exception &error) {
        return typeName(&typeid(error)) + ": " + error.what();
    } catch (...) {
        return typeName(abi::__cxa_current_exception_type());
    }
}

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
            } catch (...) {
                ADD_FAILURE() << "the test's thread ended on an exception: " << currentException();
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
