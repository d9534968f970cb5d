#include "platform/http/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace zup {

std::optional<std::string> HttpResponse::header(std::string_view name) const {
    auto sameName = [&](const HttpHeader& h) {
        return h.name.size() == name.size() && std::equal(h.name.begin(), h.name.end(), name.begin(), [](char a, char b) {
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    auto it = std::find_if(headers.begin(), headers.end(), sameName);
    if (it == headers.end()) return std::nullopt;
    return it->value;
}

const char* httpErrorName(HttpError error) {
    switch (error) {
        case HttpError::None: return "none";
        case HttpError::InvalidRequest: return "invalid request";
        case HttpError::Connect: return "connect";
        case HttpError::Timeout: return "timeout";
        case HttpError::Aborted: return "aborted";
        case HttpError::File: return "file";
        case HttpError::Image: return "image";
        case HttpError::Transfer: return "transfer";
    }
    return "unknown";
}

}  // namespace zup
