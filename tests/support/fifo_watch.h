// A named pipe that tells whether anybody opened it for reading. A reader's open waits for
// a writer; the watch keeps trying to be that writer, notes when it could, and closes at
// once, so the reader reads an empty pipe instead of waiting forever. A check that must
// never open its target is so tested without a hang, in this process or a child.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace qc::test {

class FifoWatch {
 public:
  explicit FifoWatch(std::string path) : path_(std::move(path)) {
    made_ = ::mkfifo(path_.c_str(), 0644) == 0;
    watcher_ = std::thread([this] {
      while (!stop_) {
        // Opens only while a reader has the pipe open.
        const int fd = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd >= 0) {
          opened_ = true;
          ::close(fd);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      }
    });
  }
  ~FifoWatch() {
    stop_ = true;
    watcher_.join();
  }
  FifoWatch(const FifoWatch&) = delete;
  FifoWatch& operator=(const FifoWatch&) = delete;

  const std::string& path() const { return path_; }
  bool made() const { return made_; }
  bool opened() const { return opened_; }

 private:
  std::string path_;
  bool made_ = false;
  std::atomic<bool> opened_{false};
  std::atomic<bool> stop_{false};
  std::thread watcher_;
};

}  // namespace qc::test
