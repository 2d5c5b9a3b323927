/*
 * Sends one web request through the engine's shared HTTP client and reports its end through a
 * callback. The loading flag and an extra reference on the object itself are taken together in
 * start() and given back together, either there when the client refuses the request or in
 * requestCompleted(). A url must be set before start(), and a second start() is refused until the
 * first has ended.
 */
#include "framework/core/QLHttpRequest.h"

#include <climits>
#include <cmath>

#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/base/Ref.h"

namespace quillo2d {

namespace {
// Whole seconds, truncated; what no int can hold is pinned to the nearest end (the client
// raises anything below one second to one).
int wholeSeconds(float seconds) {
    // NaN is caught first because casting it to int is undefined; 2.9 becomes 2 and 0.4 becomes 0.
    if (std::isnan(seconds) || seconds <= 0.0f) return 0;
    // INT_MAX rounds up to 2147483648 as a float, so this catches each float too large for the
    // cast.
    if (seconds >= static_cast<float>(INT_MAX)) return INT_MAX;
    return static_cast<int>(seconds);
}
} // namespace

QLHttpRequest* QLHttpRequest::create(const std::string& url, HttpMethod method) {
    return engine::newAutoreleased<QLHttpRequest>(url, method);
}

QLHttpRequest::QLHttpRequest(const std::string& url, HttpMethod method)
    : m_url(url), m_method(method), m_timeoutInterval(kDefaultTimeoutInterval), m_loading(false),
      m_userData(nullptr) {}

QLHttpRequest::~QLHttpRequest() { engine::safeRelease(m_userData); }

void QLHttpRequest::setUserData(engine::Ref* userData) {
    if (userData == m_userData) return;
    engine::assignRetained(m_userData, userData);
}

bool QLHttpRequest::start() {
    if (m_loading || m_url.empty()) return false;
    engine::HttpRequest* request = engine::HttpRequest::create();
    if (!request) return false;
    m_loading = true;
    retain(); // dropped in requestCompleted

    engine::HttpClient* client = engine::HttpClient::getInstance();
    const int seconds = wholeSeconds(m_timeoutInterval);
    client->setTimeoutForRead(seconds);
    client->setTimeoutForConnect(seconds);

    request->setUrl(m_url);
    request->setRequestType(m_method == kHttpMethodGet ? engine::HttpRequest::Type::GET
                                                       : engine::HttpRequest::Type::POST);
    // The callback holds a bare this, which stays valid through the reference taken above.
    request->setResponseCallback([this](engine::HttpClient* c, engine::HttpResponse* response) {
        requestCompleted(c, response);
    });
    if (!client->send(request)) {
        m_loading = false;
        release();
        return false;
    }
    return true;
}

void QLHttpRequest::requestCompleted(engine::HttpClient*, engine::HttpResponse* response) {
    // The callback runs while the flag is still set, so calling start() from inside it returns
    // false.
    if (m_completionCallback) m_completionCallback(this, response);
    // Without a started request there is no self-reference to drop. The release comes last because
    // it may destroy this object.
    if (m_loading) {
        m_loading = false;
        release();
    }
}

} // namespace quillo2d
