#pragma once
// One web request for the shared HTTP client: a URL, GET or POST, and the callback that gets the
// response on the render thread. The client retains the request until that callback has run.
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {

class HttpClient;
class HttpResponse;

using HttpResponseCallback = std::function<void(HttpClient* client, HttpResponse* response)>;

class HttpRequest : public Ref {
public:
    enum class Type { GET, POST };

    static HttpRequest* create(); // autoreleased
    HttpRequest();
    bool init() { return true; }

    Type getRequestType() const { return m_type; }
    void setRequestType(Type type) { m_type = type; }
    const std::string& getUrl() const { return m_url; }
    void setUrl(const std::string& url) { m_url = url; }
    const HttpResponseCallback& getResponseCallback() const { return m_callback; }
    void setResponseCallback(HttpResponseCallback callback) { m_callback = std::move(callback); }

private:
    Type m_type;
    std::string m_url;
    HttpResponseCallback m_callback;
};

} // namespace engine
