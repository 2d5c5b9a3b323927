#pragma once
// A one-thread HTTP server on 127.0.0.1 for tests of the web clients. It answers every request
// with a fixed status and body (with or without announcing its length), or, when silent,
// accepts and never answers. A refused endpoint is
// a port bound without listening, so nothing else can take it while the test runs.
#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

class LoopbackHttpServer {
public:
    enum class Mode { Answer, AnswerWithoutLength, Silent, Refuse };

    explicit LoopbackHttpServer(Mode mode, std::string status = "200 OK", std::string body = "");
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    std::string url(const std::string& path = "/") const;
    int requestCount() const { return m_requests.load(); }
    // The request lines received so far, such as "GET /time HTTP/1.1".
    std::vector<std::string> requestLines() const;
    // For each request received, its place among the requests of every server of the process
    // (1 for the first), so tests can tell the order in which servers were asked.
    std::vector<int> requestOrder() const;

private:
    void serve();
    void handle(int connection);

    Mode m_mode;
    std::string m_status;
    std::string m_body;
    int m_listenFd;
    int m_port;
    std::atomic<bool> m_stop;
    std::atomic<int> m_requests;
    mutable std::mutex m_mutex;
    std::vector<std::string> m_lines;
    std::vector<int> m_order;
    std::vector<int> m_heldConnections;
    std::thread m_thread;
};

// Runs the render-thread queue, as the frame loop would, until the condition holds. The bound only
// guards against a hung transfer; false when it was reached.
bool pumpRenderThreadUntil(const std::function<bool()>& done);

} // namespace testsupport
