#ifndef PRECIOS_TESTS_VIGIA_H
#define PRECIOS_TESTS_VIGIA_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

// Ends this test program, with a message, if the test is not over within a few
// seconds: a dialogue that hangs in a system call, or spins, cannot be stopped from
// another thread, and neither can a test thread that waits for it.
class Vigia {
  public:
    Vigia() : hilo_([this] { vigilar(); }) {}
    ~Vigia() {
        {
            const std::lock_guard<std::mutex> cierre(mutex_);
            hecho_ = true;
        }
        aviso_.notify_one();
        hilo_.join();
    }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

  private:
    static constexpr std::chrono::seconds limite{5};

    void vigilar() {
        std::unique_lock<std::mutex> cierre(mutex_);
        if (!aviso_.wait_for(cierre, limite, [this] { return hecho_; })) {
            std::fprintf(stderr, "%s did not end within %lld s: something waits forever\n",
                         ::testing::UnitTest::GetInstance()->current_test_info()->name(),
                         static_cast<long long>(limite.count()));
            std::fflush(stderr);
            std::_Exit(1);
        }
    }

    std::mutex mutex_;
    std::condition_variable aviso_;
    bool hecho_ = false;
    std::thread hilo_;  // last: it starts once the rest is ready
};

#endif
