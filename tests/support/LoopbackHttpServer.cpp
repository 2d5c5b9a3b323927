/*
 * Serves canned HTTP replies from a background thread and lets a test drive the render-thread
 * queue while it waits for them. The constructor binds a loopback port and, unless connections are
 * to be refused, starts the thread, which accepts and handles one connection at a time. Request
 * lines and their order are shared with the test under a mutex, while the counters and stop flag
 * are atomic. The destructor stops the thread before closing its sockets.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "engine/base/RenderThread.h"

namespace testsupport {

namespace {
constexpr int kPollMilliseconds = 20;
constexpr int kBacklog = 16;
constexpr size_t kMaxRequestBytes = 64 * 1024;
constexpr int kMaxReadPolls = 250; // a client that stalls mid-request is given up after ~5 s
constexpr auto kPumpBound = std::chrono::seconds(20);
constexpr auto kPumpPause = std::chrono::milliseconds(1);
std::atomic<int> g_requestsSeen{0};
} // namespace

bool pumpRenderThreadUntil(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPumpBound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Sleeps just when the queue was empty, so a chain of queued tasks runs without pauses.
        if (engine::RenderThreadQueue::shared().runPending() == 0) std::this_thread::sleep_for(kPumpPause);
    }
    return true;
}

LoopbackHttpServer::LoopbackHttpServer(Mode mode, std::string status, std::string body)
    : m_mode(mode), m_status(std::move(status)), m_body(std::move(body)), m_listenFd(-1), m_port(0),
      m_stop(false), m_requests(0) {
    m_listenFd = ::socket(AF_INET, SOCK_STREAM, 0);
    // On this and the next early return the port stays 0 and no thread is started.
    if (m_listenFd < 0) return;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below, so servers in
    // parallel tests do not collide.
    address.sin_port = 0;
    if (::bind(m_listenFd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) return;
    socklen_t length = sizeof address;
    ::getsockname(m_listenFd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
    if (m_mode == Mode::Refuse) return; // bound, not listening: connections are refused
    if (::listen(m_listenFd, kBacklog) != 0) return;
    m_thread = std::thread(&LoopbackHttpServer::serve, this);
}

LoopbackHttpServer::~LoopbackHttpServer() {
    m_stop = true;
    // The join comes before the closes because the thread still uses the listening socket and adds
    // to m_heldConnections without a lock.
    if (m_thread.joinable()) m_thread.join();
    for (int fd : m_heldConnections) ::close(fd);
    if (m_listenFd >= 0) ::close(m_listenFd);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::vector<std::string> LoopbackHttpServer::requestLines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_lines;
}

std::vector<int> LoopbackHttpServer::requestOrder() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_order;
}

void LoopbackHttpServer::serve() {
    while (!m_stop) {
        pollfd entry{m_listenFd, POLLIN, 0};
        // The short timeout brings the loop back to m_stop, so an idle server ends within about 20
        // ms of being told to.
        if (::poll(&entry, 1, kPollMilliseconds) <= 0) continue;
        const int connection = ::accept(m_listenFd, nullptr, nullptr);
        if (connection >= 0) handle(connection);
    }
}

void LoopbackHttpServer::handle(int connection) {
    std::string request;
    for (int polls = 0; polls < kMaxReadPolls && !m_stop && request.size() < kMaxRequestBytes; ++polls) {
        // Reading ends at the blank line after the headers; a request body is not waited for.
        if (request.find("\r\n\r\n") != std::string::npos) break;
        pollfd entry{connection, POLLIN, 0};
        if (::poll(&entry, 1, kPollMilliseconds) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        request.append(buffer, static_cast<size_t>(n));
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Without a line break find gives npos and the whole text is kept, so a client that sends
        // nothing is recorded as an empty line.
        m_lines.push_back(request.substr(0, request.find("\r\n")));
        // The counter is shared by all servers: if A, B and A are asked in turn, A holds 1 and 3
        // and B holds 2.
        m_order.push_back(++g_requestsSeen);
    }
    // Raised after the line is stored, so a test that sees the new count also finds the line.
    ++m_requests;
    if (m_mode == Mode::Silent) {
        m_heldConnections.push_back(connection); // closed only when the server goes
        return;
    }
    // With no length announced, the client learns where the body ends from the closing of the
    // connection.
    const std::string length =
        m_mode == Mode::AnswerWithoutLength ? "" : "Content-Length: " + std::to_string(m_body.size()) + "\r\n";
    const std::string response = "HTTP/1.1 " + m_status + "\r\nContent-Type: application/json\r\n" + length +
                                 "Connection: close\r\n\r\n" + m_body;
    size_t sent = 0;
    while (sent < response.size()) {
        // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE that would end the process.
        const ssize_t n = ::send(connection, response.data() + sent, response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    ::close(connection);
}

} // namespace testsupport
