// A port on 127.0.0.1 that refuses connections until Open(target) makes it pass them on
// to target's port: a server that is down and then comes up at the same address.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <list>
#include <thread>

namespace qc::test {

class PortRelay {
 public:
  PortRelay() {
    // Bound but not listening: connections are refused, and the port stays ours.
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address = Loopback(0);
    socklen_t length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), length);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~PortRelay() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    if (acceptor_.joinable()) acceptor_.join();
  }
  PortRelay(const PortRelay&) = delete;
  PortRelay& operator=(const PortRelay&) = delete;

  int port() const { return port_; }

  // From now on every connection is passed on to 127.0.0.1:targetPort.
  void Open(int targetPort) {
    ::listen(listener_, 8);
    acceptor_ = std::thread([this, targetPort] { AcceptLoop(targetPort); });
  }

 private:
  static sockaddr_in Loopback(int port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    return address;
  }

  void AcceptLoop(int targetPort) {
    std::list<std::thread> pipes;
    while (!stop_) {
      pollfd waiting{listener_, POLLIN, 0};
      if (::poll(&waiting, 1, 50) <= 0) continue;
      const int client = ::accept(listener_, nullptr, nullptr);
      if (client < 0) continue;
      const int server = ::socket(AF_INET, SOCK_STREAM, 0);
      sockaddr_in target = Loopback(targetPort);
      if (::connect(server, reinterpret_cast<sockaddr*>(&target), sizeof target) != 0) {
        ::close(server);
        ::close(client);
        continue;
      }
      pipes.emplace_back([this, client, server] { Pipe(client, server); });
    }
    for (std::thread& pipe : pipes) pipe.join();
  }

  void Pipe(int a, int b) {
    char buffer[16384];
    pollfd ends[2] = {{a, POLLIN, 0}, {b, POLLIN, 0}};
    while (!stop_) {
      if (::poll(ends, 2, 50) <= 0) continue;
      bool closed = false;
      for (int i = 0; i < 2 && !closed; ++i) {
        if (!(ends[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
        const ssize_t n = ::read(ends[i].fd, buffer, sizeof buffer);
        if (n <= 0 || ::write(ends[1 - i].fd, buffer, static_cast<std::size_t>(n)) != n)
          closed = true;
      }
      if (closed) break;
    }
    ::close(a);
    ::close(b);
  }

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::thread acceptor_;
};

}  // namespace qc::test
