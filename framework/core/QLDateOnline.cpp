/*
 * Fetches the time from a list of servers and carries it forward with the device's uptime. An
 * update builds the list, checkNextRequest starts a request to the front server, and
 * requestServerTimeCompleted either stores the answer and tells the success listeners or drops
 * that server and tries the next, telling the failure listeners once none is left. m_updating
 * admits one fetch at a time. Each dispatching flag marks a listener list that is being walked;
 * changes to it then wait in m_handlers until checkHandleListeners finds both flags down.
 */
#include "framework/core/QLDateOnline.h"

#include <cmath>
#include <new>

#include "engine/base/Log.h"
#include "engine/base/RenderThread.h"
#include "engine/net/HttpResponse.h"
#include "framework/core/QLDate.h"
#include "framework/core/QLDateBoot.h"
#include "framework/core/QLDateListener.h"
#include "framework/core/QLDateListenerHandler.h"
#include "framework/core/QLHttpRequest.h"
#include "framework/core/QLJson.h"
#include "framework/core/QLJsonObject.h"
#include "framework/core/QLRandom.h"

namespace quillo2d {

namespace {
const char* const kTimestampKey = "servertimestamp";
constexpr double kMillisecondsPerSecond = 1000.0;
// A server's "now" must lie after 1970 and before the year 10000 (253402300800 s), the span the
// calendar fields can show.
constexpr double kLatestServerSeconds = 253402300800.0;

// Reserved documentation hosts: the real servers are configured per build or by the caller.
const char* const kDefaultServerUrls[QLDateOnline::kServerEndpointCount] = {
    "http://time.quillo2d.example/servertime",
    "http://192.0.2.10:9990/servertime",
    "http://time2.quillo2d.example:9990/servertime",
    "https://time.quillo2d.example/servertime",
};
} // namespace

QLDateOnline* QLDateOnline::sharedInstance() {
    static QLDateOnline* instance = new QLDateOnline();
    return instance;
}

QLDateOnline::QLDateOnline()
    : m_updating(false), m_serverDate(nullptr), m_timeout(kDefaultTimeout), m_uptimeAtSync(0.0),
      m_localTimeAtSync(0.0), m_dispatchingSuccess(false), m_dispatchingFailure(false) {
    for (int i = 0; i < kServerEndpointCount; ++i) m_serverUrls[i] = kDefaultServerUrls[i];
}

QLDateOnline::~QLDateOnline() {
    engine::safeRelease(m_serverDate);
    clearList(m_successListeners);
    clearList(m_failureListeners);
    for (QLDateListenerHandler* handler : m_handlers) handler->release();
}

void QLDateOnline::setServerUrl(ServerEndpoint endpoint, const std::string& url) {
    if (endpoint < 0 || endpoint >= kServerEndpointCount) return;
    // A running fetch works on its own copy of the URLs, so a change counts from the next update.
    sharedInstance()->m_serverUrls[endpoint] = url;
}

std::string QLDateOnline::getServerUrl(ServerEndpoint endpoint) {
    if (endpoint < 0 || endpoint >= kServerEndpointCount) return std::string();
    return sharedInstance()->m_serverUrls[endpoint];
}

std::string QLDateOnline::getDefaultServerUrl(ServerEndpoint endpoint) {
    if (endpoint < 0 || endpoint >= kServerEndpointCount) return std::string();
    return kDefaultServerUrls[endpoint];
}

void QLDateOnline::updateServerTime(float timeout) { sharedInstance()->updateServerTimeInternal(timeout); }
bool QLDateOnline::isUpdating() { return sharedInstance()->isUpdatingInternal(); }
bool QLDateOnline::isUpdated() { return sharedInstance()->isUpdatedInternal(); }
QLDate* QLDateOnline::serverDate() { return sharedInstance()->serverDateInternal(); }

void QLDateOnline::addSuccessListener(engine::Ref* target, const std::function<void(QLDate*)>& callback) {
    sharedInstance()->addSuccessListenerInternal(target, callback);
}

void QLDateOnline::addFailureListener(engine::Ref* target, const std::function<void()>& callback) {
    sharedInstance()->addFailureListenerInternal(target, callback);
}

void QLDateOnline::removeSuccessListenerForTarget(engine::Ref* target) {
    sharedInstance()->removeSuccessListenerForTargetInternal(target);
}

void QLDateOnline::removeFailureListenerForTarget(engine::Ref* target) {
    sharedInstance()->removeFailureListenerForTargetInternal(target);
}

void QLDateOnline::removeAllListenersForTarget(engine::Ref* target) {
    sharedInstance()->removeAllListenersForTargetInternal(target);
}

void QLDateOnline::removeAllListeners() { sharedInstance()->removeAllListenersInternal(); }

// Fetching ------------------------------------------------------------------------------------

void QLDateOnline::updateServerTimeInternal(float timeout) {
    // A second call during a fetch is dropped, its timeout included; the running fetch tells the
    // listeners.
    if (m_updating) return;
    m_serverList.clear();
    m_updating = true;
    m_timeout = timeout;
    // The draw only swaps the first two servers: 0.5 is below 0.7 and asks the primary first, 0.8
    // asks the address server first. The secondary and then the secure server follow in both
    // cases.
    if (QLRandom::random0_1() < kPrimaryFirstShare) {
        m_serverList = {m_serverUrls[kServerPrimary], m_serverUrls[kServerAddress], m_serverUrls[kServerSecondary]};
    } else {
        m_serverList = {m_serverUrls[kServerAddress], m_serverUrls[kServerPrimary], m_serverUrls[kServerSecondary]};
    }
    m_serverList.push_back(m_serverUrls[kServerSecure]);
    if (!checkNextRequest()) {
        // Told like any fetch whose last server failed, so listeners never wait for nothing.
        m_updating = false;
        if (m_dispatchingFailure) {
            // A failure listener retrying with no server to ask would otherwise be told again
            // from inside its own call, without end: the news waits for the next frame instead.
            engine::runOnRenderThread([this] { notifyFailureListeners(); });
            return;
        }
        notifyFailureListeners();
    }
}

// The server being asked stays at the front of m_serverList while its request runs;
// requestServerTimeCompleted removes it if the answer is no good. Here only servers whose request
// could not be created or started are removed, so true means that a request was started.
bool QLDateOnline::checkNextRequest() {
    while (!m_serverList.empty()) {
        QLHttpRequest* request = new (std::nothrow) QLHttpRequest(m_serverList.front(), QLHttpRequest::kHttpMethodGet);
        if (request) {
            request->setTimeoutInterval(m_timeout);
            request->m_completionCallback = [this](QLHttpRequest* r, engine::HttpResponse* response) {
                requestServerTimeCompleted(r, response);
            };
            const bool started = request->start();
            request->release(); // a started request keeps itself alive
            if (started) return true;
        }
        m_serverList.erase(m_serverList.begin());
    }
    return false;
}

void QLDateOnline::requestServerTimeCompleted(QLHttpRequest*, engine::HttpResponse* response) {
    if (!m_updating) return;
    double seconds = 0.0;
    if (readServerSeconds(response, &seconds)) {
        storeServerDate(seconds);
        m_serverList.clear();
        notifySuccessListeners(m_serverDate);
        m_updating = false;
        return;
    }
    // The front entry is the server that just failed; left in place, it would be asked again by
    // checkNextRequest.
    if (!m_serverList.empty()) m_serverList.erase(m_serverList.begin());
    if (checkNextRequest()) return;
    // Lowered before the listeners run, so that a failure listener can start a new fetch from
    // inside its call.
    m_updating = false;
    notifyFailureListeners();
}

bool QLDateOnline::readServerSeconds(engine::HttpResponse* response, double* seconds) {
    if (!response || !response->isSucceed()) return false;
    const std::vector<char>& body = response->getResponseData();
    QLJsonObject* root = QLJson::parseJson(std::string(body.begin(), body.end()), false);
    if (!root || !root->isDictionary()) return false;
    QLJsonObject* timestamp = root->getObjectForKey(kTimestampKey);
    if (!timestamp) return false;
    // The server sends milliseconds: 1700000000000 becomes 1700000000 seconds. The output is
    // written only after the range check, so a failed answer leaves the caller's value alone.
    const double value = timestamp->doubleValue() / kMillisecondsPerSecond;
    // A missing, endless or impossible time is a failed answer, not a date to keep.
    if (!std::isfinite(value) || value <= 0.0 || value >= kLatestServerSeconds) return false;
    *seconds = value;
    return true;
}

void QLDateOnline::storeServerDate(double seconds) {
    QLDate* date = QLDate::createWithSecondsSince1970(seconds);
    if (!date) return;
    engine::assignRetained(m_serverDate, date);
    // Both clocks are read as soon as the date is stored, since later answers add the time gone by
    // from this moment. The local reading serves when an uptime is not available.
    m_uptimeAtSync = QLDateBoot().getSeconds();
    m_localTimeAtSync = QLDate().getSecondsSince1970();
}

QLDate* QLDateOnline::serverDateInternal() {
    if (!m_serverDate) {
        engine::log("Warning: server date is not updated! return local date.");
        return QLDate::now();
    }
    // With a server date of 1700000000 stored at uptime 500, a call at uptime 560 gives
    // 1700000060.
    const double uptime = QLDateBoot().getSeconds();
    // An uptime of 0 means the host could not be asked: only two real readings measure anything.
    if (uptime > 0.0 && m_uptimeAtSync > 0.0)
        return QLDate::createWithSinceDate(m_serverDate, uptime - m_uptimeAtSync);
    return QLDate::createWithSinceDate(m_serverDate, QLDate().getSecondsSince1970() - m_localTimeAtSync);
}

// Listeners ----------------------------------------------------------------------------------

void QLDateOnline::notifySuccessListeners(QLDate* date) { notifyListeners(true, date); }

void QLDateOnline::notifyFailureListeners() { notifyListeners(false, nullptr); }

// Runs one pass over a list. The flag raised around the loop makes additions and removals for this
// list wait, since changing the vector would invalidate the loop's iterators. A listener removed
// during the pass is therefore still called in it, and one added is not.
void QLDateOnline::notifyListeners(bool success, QLDate* date) {
    ListenerList& list = success ? m_successListeners : m_failureListeners;
    bool& dispatching = success ? m_dispatchingSuccess : m_dispatchingFailure;
    if (list.empty()) return;
    if (!dispatching) {
        dispatching = true;
        // The list cannot change meanwhile: changes to it wait in the deferred queue.
        for (QLDateListener* listener : list) callListener(listener, date);
        dispatching = false;
        // Changes asked for during the pass are applied now, unless the other list is still being
        // walked; they then wait for that pass to end.
        checkHandleListeners();
        return;
    }
    // A notification from inside a pass over the same list uses retained copies and leaves the
    // flag up, because the outer loop still relies on it and lowers it itself.
    ListenerList copies = list;
    for (QLDateListener* listener : copies) listener->retain();
    for (QLDateListener* listener : copies) callListener(listener, date);
    for (QLDateListener* listener : copies) listener->release();
}

void QLDateOnline::callListener(QLDateListener* listener, QLDate* date) {
    if (listener->isSuccess())
        listener->successCallback(date);
    else
        listener->failureCallback();
}

void QLDateOnline::addSuccessListenerInternal(engine::Ref* target, const std::function<void(QLDate*)>& callback) {
    if (!target) return;
    addListener(new (std::nothrow) QLDateListener(target, QLDateListener::SuccessCallback(callback)));
}

void QLDateOnline::addFailureListenerInternal(engine::Ref* target, const std::function<void()>& callback) {
    if (!target) return;
    addListener(new (std::nothrow) QLDateListener(target, QLDateListener::FailureCallback(callback)));
}

// Takes over a fresh listener; a null one (no memory) adds nothing.
void QLDateOnline::addListener(QLDateListener* listener) {
    if (!listener) return;
    const bool dispatching = listener->isSuccess() ? m_dispatchingSuccess : m_dispatchingFailure;
    if (dispatching)
        queueChange(new (std::nothrow) QLDateListenerHandler(QLDateListenerHandler::kHandleActionAdd, listener));
    else
        appendListener(listener);
    // Gives up the reference from new. The list or the queued handler holds its own by now; if no
    // handler could be made, this frees the listener.
    listener->release();
}

void QLDateOnline::removeSuccessListenerForTargetInternal(engine::Ref* target) { removeListeners(true, target); }

void QLDateOnline::removeFailureListenerForTargetInternal(engine::Ref* target) { removeListeners(false, target); }

void QLDateOnline::removeListeners(bool success, engine::Ref* target) {
    if (!target) return;
    ListenerList& list = success ? m_successListeners : m_failureListeners;
    bool& dispatching = success ? m_dispatchingSuccess : m_dispatchingFailure;
    if (dispatching) {
        const auto action =
            success ? QLDateListenerHandler::kHandleActionRemoveSuccess : QLDateListenerHandler::kHandleActionRemoveFailure;
        queueChange(new (std::nothrow) QLDateListenerHandler(action, target));
        return;
    }
    // Releasing a listener can destroy its callback and whatever that captured, which may call
    // back into this class. With the flag up, such a change to this list is queued instead of
    // altering it under the loop.
    dispatching = true;
    removeTargetFrom(list, target);
    dispatching = false;
    checkHandleListeners();
}

void QLDateOnline::removeAllListenersForTargetInternal(engine::Ref* target) {
    removeSuccessListenerForTargetInternal(target);
    removeFailureListenerForTargetInternal(target);
}

void QLDateOnline::removeAllListenersInternal() {
    // A list that is being walked must not be emptied under its loop, so it is left to the queued
    // action.
    if (!m_dispatchingSuccess) clearList(m_successListeners);
    if (!m_dispatchingFailure) clearList(m_failureListeners);
    if (m_dispatchingSuccess || m_dispatchingFailure) {
        // The cast picks the constructor taking a target; a bare nullptr would fit the listener
        // one equally well and not compile.
        queueChange(new (std::nothrow) QLDateListenerHandler(QLDateListenerHandler::kHandleActionRemoveAll,
                                                             static_cast<engine::Ref*>(nullptr)));
    }
}

void QLDateOnline::appendListener(QLDateListener* listener) {
    listener->retain();
    (listener->isSuccess() ? m_successListeners : m_failureListeners).push_back(listener);
}

// Takes ownership of a fresh handler; a null one (no memory) drops the change.
void QLDateOnline::queueChange(QLDateListenerHandler* handler) {
    if (handler) m_handlers.push_back(handler);
}

// Rebuilds the list without the target's listeners, keeping the others in order. The caller raises
// the list's flag first: a listener added to it during the loop would be lost when the kept ones
// are swapped in.
void QLDateOnline::removeTargetFrom(ListenerList& list, engine::Ref* target) {
    ListenerList kept;
    for (QLDateListener* listener : list) {
        if (listener->getTarget() == target)
            listener->release();
        else
            kept.push_back(listener);
    }
    list.swap(kept);
}

void QLDateOnline::clearList(ListenerList& list) {
    // Emptied before the releases, so code run by a listener's destruction finds an empty list and
    // can add to it without disturbing this loop.
    ListenerList old;
    old.swap(list);
    for (QLDateListener* listener : old) listener->release();
}

void QLDateOnline::checkHandleListeners() {
    while (!m_dispatchingSuccess && !m_dispatchingFailure && !m_handlers.empty()) {
        std::vector<QLDateListenerHandler*> handlers;
        // The batch is taken out first and both flags go up, so changes asked for while it is
        // applied collect in m_handlers and get the next round of the outer loop.
        handlers.swap(m_handlers);
        m_dispatchingSuccess = true;
        m_dispatchingFailure = true;
        // Applied in the order of asking: an add followed by a removal for the same target leaves
        // nothing, the reverse leaves the new listener.
        for (QLDateListenerHandler* handler : handlers) {
            engine::Ref* target = handler->getTarget();
            switch (handler->getAction()) {
            case QLDateListenerHandler::kHandleActionRemoveAll:
                if (target) {
                    removeTargetFrom(m_failureListeners, target);
                    removeTargetFrom(m_successListeners, target);
                } else {
                    clearList(m_successListeners);
                    clearList(m_failureListeners);
                }
                break;
            case QLDateListenerHandler::kHandleActionRemoveSuccess:
                removeTargetFrom(m_successListeners, target);
                break;
            case QLDateListenerHandler::kHandleActionRemoveFailure:
                removeTargetFrom(m_failureListeners, target);
                break;
            case QLDateListenerHandler::kHandleActionAdd:
                if (handler->getListener()) appendListener(handler->getListener());
                break;
            }
        }
        m_dispatchingSuccess = false;
        m_dispatchingFailure = false;
        // An added listener survives this, since appendListener retained it for the list.
        for (QLDateListenerHandler* handler : handlers) handler->release();
    }
}

} // namespace quillo2d
