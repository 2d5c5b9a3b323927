/*
 * Queues HTTP requests and runs them one at a time with libcurl on a worker thread. The sender's
 * thread copies what a transfer needs into a Job and retains the request; perform fills an
 * Outcome, and a closure on the render thread turns it into a response, calls back and releases
 * the request. One reference thus travels from m_jobs to m_inFlight to the closure, and m_mutex
 * guards the first two hand-overs. Shutdown sets m_stopping, which ends the wait or aborts the
 * transfer, then joins the worker before releasing what is left.
 */
#include "engine/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>
#include <new>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/RenderThread.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"

namespace engine {

namespace {

constexpr long kFirstSuccessStatus = 200;
constexpr long kFirstNonSuccessStatus = 300;

// State the libcurl callbacks share for one transfer. The body never outgrows maxBytes, and
// stopping must be set before the transfer starts because both callbacks read through it.
struct Transfer {
    std::vector<char> body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const std::atomic<bool>* stopping = nullptr;
};

size_t writeBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    if (transfer->stopping->load()) return 0; // any short count aborts the transfer
    const size_t bytes = size * count;
    // Also for an answer that announced no length, or a shorter one than it sends.
    if (bytes > transfer->maxBytes - transfer->body.size()) {
        transfer->tooLarge = true;
        return 0;
    }
    transfer->body.insert(transfer->body.end(), data, data + bytes);
    return bytes;
}

// libcurl also calls this while no data arrives, so a stalled transfer can be stopped as well; a
// non-zero return aborts it.
int checkStopping(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<Transfer*>(user)->stopping->load() ? 1 : 0;
}

struct Outcome {
    bool succeed = false;
    long responseCode = 0;
    std::vector<char> body;
    std::string error;
};

} // namespace

HttpClient* HttpClient::getInstance() {
    // A static object rather than a leaked one: its destructor stops and joins the worker before
    // the static objects it relies on (the TLS library's, set up by curl_global_init inside the
    // constructor) are torn down.
    static HttpClient client;
    return &client;
}

HttpClient::HttpClient()
    : m_connectTimeout(kDefaultConnectTimeout),
      m_readTimeout(kDefaultReadTimeout),
      m_maxResponseBytes(kDefaultMaxResponseBytes),
      m_stopping(false),
      m_inFlight(nullptr),
      m_curlReady(curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) {}

HttpClient::~HttpClient() {
    std::deque<Job> dropped;
    {
        // The flag is set under the mutex so that the worker cannot test it, miss the change and
        // then sleep through the notification.
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        dropped.swap(m_jobs);
    }
    m_wake.notify_all();
    if (m_worker.joinable()) m_worker.join();
    // The worker has been joined, so releasing on this thread races with nothing. The dropped
    // requests get no callback.
    for (Job& job : dropped) job.request->release();
    // Still set if the worker was stopped before handing its job over; otherwise the render-thread
    // closure holds that reference.
    if (m_inFlight) m_inFlight->release();
    if (m_curlReady) curl_global_cleanup();
}

// A value of 0 or -5 becomes 1. Requests already queued keep the time-outs copied into their job.
void HttpClient::setTimeoutForConnect(int seconds) { m_connectTimeout = std::max(seconds, kMinimumTimeout); }

void HttpClient::setTimeoutForRead(int seconds) { m_readTimeout = std::max(seconds, kMinimumTimeout); }

void HttpClient::setMaxResponseBytes(size_t bytes) { m_maxResponseBytes = bytes ? bytes : kDefaultMaxResponseBytes; }

bool HttpClient::send(HttpRequest* request) {
    if (!request || request->getUrl().empty()) return false;
    // Taken before the job becomes visible to the worker, and given back below if the client is
    // already stopping.
    request->retain();
    Job job{request, request->getUrl(), request->getRequestType() == HttpRequest::Type::POST,
            m_connectTimeout.load(), m_readTimeout.load(), m_maxResponseBytes.load()};
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_stopping) {
            request->release();
            return false;
        }
        m_jobs.push_back(std::move(job));
        startWorkerLocked();
    }
    m_wake.notify_one();
    return true;
}

// Call with m_mutex held: it keeps two senders from both starting the worker. The thread is
// joinable from its start until the destructor joins it, so it is started once.
void HttpClient::startWorkerLocked() {
    if (!m_worker.joinable()) m_worker = std::thread(&HttpClient::workerLoop, this);
}

void HttpClient::workerLoop() {
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_jobs.empty(); });
            // Stopping is tested before the queue, so shutdown does not wait for queued requests
            // to be sent.
            if (m_stopping) return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Set in the same locked step as the pop, so the destructor finds the request in one
            // place or the other.
            m_inFlight = job.request;
        }
        perform(job);
    }
}

void HttpClient::perform(const Job& job) {
    auto outcome = std::make_shared<Outcome>();
    Transfer transfer;
    transfer.maxBytes = job.maxResponseBytes;
    transfer.stopping = &m_stopping;
    // If libcurl failed to initialise, the request is not lost: it completes as a failure with an
    // error text.
    CURL* curl = m_curlReady ? curl_easy_init() : nullptr;
    if (!curl) {
        outcome->error = "the transport could not be set up";
    } else {
        char errorBuffer[CURL_ERROR_SIZE] = {0};
        curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L); // signals would hit whichever thread runs
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, static_cast<long>(job.connectTimeout));
        // This covers connecting too: with a read time-out of 10 and a connect time-out of 30, a
        // slow connection is given up after 10 seconds.
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(job.readTimeout));
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, writeBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        // An announced length beyond the limit fails before any of the body is read.
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(job.maxResponseBytes));
        // libcurl calls the progress function only when progress reporting is switched on, so
        // stopping a silent transfer depends on this.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, checkStopping);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        if (job.post) {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            // Without an explicit empty body, libcurl would ask its read callback for one, which
            // by default reads standard input.
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, "");
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, 0L);
        }
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &outcome->responseCode);
        // Needs both a completed transfer and a status from 200 to 299. A 404 therefore has
        // succeed false but keeps its body, with the error text empty.
        outcome->succeed = code == CURLE_OK && outcome->responseCode >= kFirstSuccessStatus &&
                           outcome->responseCode < kFirstNonSuccessStatus;
        if (code != CURLE_OK) outcome->error = errorBuffer[0] ? errorBuffer : curl_easy_strerror(code);
        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            // The address is not logged: its query may carry what only the server should see.
            log("Warning: HTTP response body beyond the limit of %zu bytes; the request fails", job.maxResponseBytes);
            // Overrides the result above: aborting from writeBody makes libcurl report a write
            // error, which would hide the real reason. The partial body is dropped.
            outcome->succeed = false;
            outcome->error = "response body beyond the limit";
            transfer.body.clear();
        }
        curl_easy_cleanup(curl);
    }
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Returning with m_inFlight still set leaves the reference to the destructor. Once it is
        // cleared below, the closure must release it.
        if (m_stopping) return; // the process is ending: nobody will run the completion
        m_inFlight = nullptr;
    }
    outcome->body = std::move(transfer.body);
    HttpRequest* request = job.request;
    runOnRenderThread([this, request, outcome]() {
        HttpResponse* response = new (std::nothrow) HttpResponse(request);
        if (response) {
            response->setSucceed(outcome->succeed);
            response->setResponseCode(outcome->responseCode);
            response->setResponseData(std::move(outcome->body));
            response->setErrorBuffer(std::move(outcome->error));
            // The reference points into the request, which stays alive until the release at the
            // end. The response is released right after the callback, so a callback that keeps it
            // must retain it.
            const HttpResponseCallback& callback = request->getResponseCallback();
            if (callback) callback(this, response);
            response->release();
        }
        request->release();
    });
}

} // namespace engine
