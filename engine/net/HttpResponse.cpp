/*
 * Starts a response as a failure with status 0, and holds its request until destruction.
 */
#include "engine/net/HttpResponse.h"

#include "engine/net/HttpRequest.h"

namespace engine {

HttpResponse::HttpResponse(HttpRequest* request)
    : m_request(nullptr), m_succeed(false), m_responseCode(0) {
    assignRetained(m_request, request);
}

HttpResponse::~HttpResponse() { safeRelease(m_request); }

} // namespace engine
