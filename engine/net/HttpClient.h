#pragma once
// The process-wide HTTP client. Transfers run one after the other on a worker thread; each
// completion is handed to the render thread, where the request's callback runs. The connect and
// read time-outs and the response-body limit are shared by every later request of the process.
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class HttpRequest;

class HttpClient {
public:
    static constexpr int kDefaultConnectTimeout = 30;
    static constexpr int kDefaultReadTimeout = 60;
    // The transport reads 0 as "no limit", so nothing shorter than this is ever set.
    static constexpr int kMinimumTimeout = 1;
    // A server (or whatever answers in its place) cannot make the client hold more than this.
    static constexpr size_t kDefaultMaxResponseBytes = size_t(1) << 20;

    static HttpClient* getInstance();

    // Whole seconds; values below kMinimumTimeout are raised to it. The read time-out bounds the
    // whole transfer, the connect time-out only the connection's setup.
    void setTimeoutForConnect(int seconds);
    int getTimeoutForConnect() const { return m_connectTimeout.load(); }
    void setTimeoutForRead(int seconds);
    int getTimeoutForRead() const { return m_readTimeout.load(); }
    // A longer body fails the request (with a log line and no body); 0 puts the default back.
    void setMaxResponseBytes(size_t bytes);
    size_t getMaxResponseBytes() const { return m_maxResponseBytes.load(); }

    // Queues the request and retains it until its callback has run on the render thread. False
    // (nothing queued) for a null request or an empty URL. Called on the render thread, like
    // everything that touches a reference count.
    bool send(HttpRequest* request);

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    // What the worker needs of a request, copied on the sending thread: the worker never touches
    // reference counts, which are not thread-safe.
    struct Job {
        HttpRequest* request = nullptr;
        std::string url;
        bool post = false;
        int connectTimeout = kDefaultConnectTimeout;
        int readTimeout = kDefaultReadTimeout;
        size_t maxResponseBytes = kDefaultMaxResponseBytes;
    };

    HttpClient();
    ~HttpClient();

    void startWorkerLocked();
    void workerLoop();
    void perform(const Job& job);

    std::atomic<int> m_connectTimeout;
    std::atomic<int> m_readTimeout;
    std::atomic<size_t> m_maxResponseBytes;
    std::atomic<bool> m_stopping;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<Job> m_jobs;
    HttpRequest* m_inFlight; // the worker's job until its completion is handed over
    std::thread m_worker;
    bool m_curlReady;
};

} // namespace engine
