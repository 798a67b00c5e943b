// HTTP servers on 127.0.0.1 for the download tests, each on a port of its own, serving from a
// thread until the test ends.
//
// FeedServer answers like a well-behaved web server: files set by the test, redirects, errors.
// SilentServer and TrickleServer are the hostile ones: they take the connection and then answer
// never, or one byte a second.
#pragma once

#include <httplib.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace lifesim::test {

class FeedServer {
public:
    FeedServer() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            std::unique_lock lock(mutex_);
            ++hits_[request.path];
            if (auto route = routes_.find(request.path); route != routes_.end()) {
                httplib::Server::Handler handler = route->second;
                lock.unlock();
                handler(request, response);
                return;
            }
            auto it = files_.find(request.path);
            if (it == files_.end()) {
                response.status = 404;
                response.set_content("not here", "text/plain");
                return;
            }
            response.set_content(it->second, "application/octet-stream");
        });
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    ~FeedServer() {
        server_.stop();
        thread_.join();
    }
    FeedServer(const FeedServer&) = delete;
    FeedServer& operator=(const FeedServer&) = delete;

    // The handler for one path instead of a file (redirects, streamed bodies).
    void route(const std::string& path, httplib::Server::Handler handler) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(handler);
    }
    void serve(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }
    int hits(const std::string& path) {
        std::lock_guard lock(mutex_);
        return hits_[path];
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::map<std::string, httplib::Server::Handler> routes_;
    std::map<std::string, int> hits_;
};

// Accepts connections and hands each to `talk` on the server's thread, which must return soon
// after stopping() turns true.
class RawServer {
public:
    RawServer() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 16);
        socklen_t length = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    virtual ~RawServer() { ::close(listener_); }
    RawServer(const RawServer&) = delete;
    RawServer& operator=(const RawServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

protected:
    void start() {
        thread_ = std::thread([this] {
            while (!stop_) {
                pollfd p{listener_, POLLIN, 0};
                if (::poll(&p, 1, 10) <= 0) continue;
                int connection = ::accept(listener_, nullptr, nullptr);
                if (connection < 0) continue;
                talk(connection);
                ::close(connection);
            }
        });
    }
    void finish() {
        stop_ = true;
        thread_.join();
    }
    bool stopping() const { return stop_; }
    // Waits up to `ms` or until stopping; false when stopping.
    bool pause(int ms) const {
        for (int waited = 0; waited < ms && !stop_; waited += 10) ::usleep(10'000);
        return !stop_;
    }
    virtual void talk(int connection) = 0;

private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Takes every connection and never says a word.
class SilentServer : public RawServer {
public:
    SilentServer() { start(); }
    ~SilentServer() override { finish(); }
    // Connections it has taken (it holds one at a time, until the client lets go or it ends).
    int taken() const { return taken_; }

protected:
    void talk(int) override {
        ++taken_;
        while (pause(50)) {
        }
    }

private:
    std::atomic<int> taken_{0};
};

// Answers with a header and then one byte of the body a second, forever.
class TrickleServer : public RawServer {
public:
    TrickleServer() { start(); }
    ~TrickleServer() override { finish(); }

protected:
    void talk(int connection) override {
        const char header[] = "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n";
        if (::send(connection, header, sizeof header - 1, MSG_NOSIGNAL) < 0) return;
        while (pause(1000))
            if (::send(connection, "<", 1, MSG_NOSIGNAL) < 0) return;
    }
};

} // namespace lifesim::test
