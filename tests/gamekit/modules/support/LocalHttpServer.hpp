#pragma once
// A small HTTP/1.0 server on 127.0.0.1 for tests: answers each request from a table by path
// (query left out), records every request target, and can misbehave on purpose (stall, reset
// the connection, claim a huge size, run past a size). Every connection has its own thread;
// all of them are bounded in time and end when the server is destroyed.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace fp::test {

class LocalHttpServer {
public:
    enum class Mode { Normal, Stall, Reset, HugeDeclared, Endless };

    struct Route {
        std::string body;
        std::string contentType = "application/octet-stream";
        int status = 200;
        Mode mode = Mode::Normal;
    };

    LocalHttpServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        if (listener_ < 0) throw std::runtime_error("socket");
        int one = 1;
        ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        addr.sin_port = 0;
        if (::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            ::listen(listener_, 16) != 0) {
            ::close(listener_);
            throw std::runtime_error("bind");
        }
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        acceptor_ = std::thread([this] { acceptLoop(); });
    }

    ~LocalHttpServer() {
        stop_ = true;
        acceptor_.join();
        std::vector<std::thread> handlers;
        {
            std::lock_guard lock(mutex_);
            handlers.swap(handlers_);
        }
        for (auto& t : handlers) t.join();
        ::close(listener_);
    }

    void route(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // Every request target seen so far ("/catalogue?platformID=..."), in order.
    std::vector<std::string> requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    int count(const std::string& path) const {
        int n = 0;
        for (const auto& r : requests()) n += r.substr(0, r.find('?')) == path;
        return n;
    }

private:
    static constexpr auto kConnectionLimit = std::chrono::seconds(5);

    void acceptLoop() {
        while (!stop_) {
            pollfd p{listener_, POLLIN, 0};
            if (::poll(&p, 1, 50) <= 0) continue;
            int fd = ::accept(listener_, nullptr, nullptr);
            if (fd < 0) continue;
            std::lock_guard lock(mutex_);
            handlers_.emplace_back([this, fd] { serve(fd); });
        }
    }

    bool waitReadable(int fd, std::chrono::steady_clock::time_point until) {
        while (!stop_ && std::chrono::steady_clock::now() < until) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 50) > 0) return true;
        }
        return false;
    }

    bool sendAll(int fd, const std::string& data) {
        std::size_t sent = 0;
        while (sent < data.size() && !stop_) {
            auto n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<std::size_t>(n);
        }
        return sent == data.size();
    }

    void serve(int fd) {
        const auto until = std::chrono::steady_clock::now() + kConnectionLimit;
        std::string head;
        char buffer[4096];
        while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536) {
            if (!waitReadable(fd, until)) break;
            auto n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            head.append(buffer, static_cast<std::size_t>(n));
        }
        const auto firstSpace = head.find(' ');
        const auto secondSpace = head.find(' ', firstSpace + 1);
        if (firstSpace == std::string::npos || secondSpace == std::string::npos) {
            ::close(fd);
            return;
        }
        const std::string target = head.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        Route r;
        bool found = false;
        {
            std::lock_guard lock(mutex_);
            requests_.push_back(target);
            auto it = routes_.find(target.substr(0, target.find('?')));
            if (it != routes_.end()) {
                r = it->second;
                found = true;
            }
        }
        if (!found) r = Route{"not found", "text/plain", 404};
        answer(fd, r, until);
        ::close(fd);
    }

    void answer(int fd, const Route& r, std::chrono::steady_clock::time_point until) {
        const std::string status = "HTTP/1.0 " + std::to_string(r.status) + " X\r\n";
        const std::string type = "Content-Type: " + r.contentType + "\r\n";
        switch (r.mode) {
            case Mode::Normal:
                sendAll(fd, status + type + "Content-Length: " + std::to_string(r.body.size()) +
                                "\r\n\r\n" + r.body);
                return;
            case Mode::Stall:
                sendAll(fd, status + type + "\r\n");
                while (!stop_ && std::chrono::steady_clock::now() < until) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(20));
                }
                return;
            case Mode::Reset: {
                linger l{1, 0};  // close with a reset instead of an orderly end
                ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
                return;
            }
            case Mode::HugeDeclared:
                if (!sendAll(fd, status + type + "Content-Length: 10737418240\r\n\r\n")) return;
                [[fallthrough]];
            case Mode::Endless: {
                if (r.mode == Mode::Endless && !sendAll(fd, status + type + "\r\n")) return;
                // Runs on past any sensible size until the client gives up.
                const std::string chunk(64 * 1024, 'x');
                while (!stop_ && std::chrono::steady_clock::now() < until && sendAll(fd, chunk)) {
                }
                return;
            }
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptor_;
    mutable std::mutex mutex_;
    std::vector<std::thread> handlers_;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
};

}  // namespace fp::test
