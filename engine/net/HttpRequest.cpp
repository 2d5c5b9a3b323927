/*
 * Builds GET requests with no URL or callback until the setters fill them.
 */
#include "engine/net/HttpRequest.h"

namespace engine {

HttpRequest* HttpRequest::create() { return createAutoreleased<HttpRequest>(); }

HttpRequest::HttpRequest() : m_type(Type::GET) {}

} // namespace engine
