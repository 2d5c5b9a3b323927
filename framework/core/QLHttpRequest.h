#pragma once
// A small web request: one URL, GET or POST, a time-out and a retained user-data object, sent
// through the engine's shared HTTP client. A started request keeps itself alive until its
// completion has run, so callers may drop their reference at once.
#include <functional>
#include <string>

#include "engine/base/Ref.h"

namespace engine {
class HttpClient;
class HttpResponse;
} // namespace engine

namespace quillo2d {

class QLHttpRequest : public engine::Ref {
public:
    enum HttpMethod { kHttpMethodGet = 0, kHttpMethodPost = 1 };
    using CompletionCallback = std::function<void(QLHttpRequest* request, engine::HttpResponse* response)>;

    static constexpr float kDefaultTimeoutInterval = 60.0f;

    static QLHttpRequest* create(const std::string& url, HttpMethod method); // autoreleased
    QLHttpRequest(const std::string& url, HttpMethod method);
    ~QLHttpRequest() override;

    // Called once when the request ends; the response is null when none could be made.
    CompletionCallback m_completionCallback;

    virtual HttpMethod getMethod() const { return m_method; }
    virtual void setMethod(HttpMethod method) { m_method = method; }
    virtual std::string getUrl() { return m_url; }
    virtual const std::string& getUrl() const { return m_url; }
    virtual void setUrl(const std::string& url) { m_url = url; }
    virtual float getTimeoutInterval() const { return m_timeoutInterval; }
    virtual void setTimeoutInterval(float seconds) { m_timeoutInterval = seconds; }
    virtual engine::Ref* getUserData() const { return m_userData; }
    virtual void setUserData(engine::Ref* userData);
    virtual bool isLoading() { return m_loading; }
    // False, sending nothing, while loading or without a url. The time-out goes to the shared
    // client in whole seconds and so holds for every later request of the process.
    virtual bool start();
    virtual void requestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

private:
    std::string m_url;
    HttpMethod m_method;
    float m_timeoutInterval;
    bool m_loading;
    engine::Ref* m_userData;
};

} // namespace quillo2d
