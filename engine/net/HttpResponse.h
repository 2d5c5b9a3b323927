#pragma once
// What a transfer brought back: a success flag (the transfer completed with a 2xx status), the
// HTTP status (0 when no answer came), the body bytes and the transport's error text.
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class HttpRequest;

class HttpResponse : public Ref {
public:
    // Retains the request for the response's life.
    explicit HttpResponse(HttpRequest* request);
    ~HttpResponse() override;

    HttpRequest* getHttpRequest() const { return m_request; }
    bool isSucceed() const { return m_succeed; }
    long getResponseCode() const { return m_responseCode; }
    const std::vector<char>& getResponseData() const { return m_responseData; }
    const std::string& getErrorBuffer() const { return m_errorBuffer; }

    void setSucceed(bool succeed) { m_succeed = succeed; }
    void setResponseCode(long code) { m_responseCode = code; }
    void setResponseData(std::vector<char> data) { m_responseData = std::move(data); }
    void setErrorBuffer(std::string text) { m_errorBuffer = std::move(text); }

private:
    HttpRequest* m_request;
    bool m_succeed;
    long m_responseCode;
    std::vector<char> m_responseData;
    std::string m_errorBuffer;
};

} // namespace engine
