#pragma once
// What an HTTP request asks for and what came back.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/image/Image.h"

namespace zup {

enum class HttpMethod { Get, Post };

/// What happens to a successful response's body.
enum class HttpBodyTarget {
    Memory,  ///< kept in HttpResponse::body
    File,    ///< streamed to HttpRequest::downloadPath
    Image,   ///< kept and decoded into HttpResponse::image (a texture download)
};

/// Which redirects a request follows (at most 10, always within http and https).
enum class HttpRedirects {
    /// Any web address, except from https down to plain http.
    NoDowngrade,
    /// As NoDowngrade, and only to an address httpsOrThisMachine accepts: for answers that
    /// may change a balance, so the body and its keys never reach another place either.
    HttpsOrThisMachine,
};

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    /// http:// or https:// only; redirects are followed as `redirects` allows.
    std::string url;
    std::vector<HttpHeader> headers;
    /// Sent with Post.
    std::string body;
    /// The whole exchange; zero means no limit.
    std::chrono::milliseconds timeout{30000};
    std::chrono::milliseconds connectTimeout{10000};
    HttpBodyTarget target = HttpBodyTarget::Memory;
    /// For File: written beside as "<name>.part" and renamed over the path
    /// only after a whole 2xx body arrived, so a failed or aborted download
    /// leaves any earlier file untouched.
    std::filesystem::path downloadPath;
    /// For Image: decoded with its larger side brought down to this (0: full size).
    int imageMaxSide = 0;
    /// A reply read whole is held whole: without a limit a host that never ends its answer
    /// would fill the memory, so every request has one unless it asks for more or less.
    static constexpr std::uint64_t kDefaultMaxBodyBytes = 1024 * 1024;
    /// The most body bytes taken (0: no limit, for a caller that bounds the body itself); a
    /// larger body ends the request with TooLarge before it is held in memory or on disk.
    std::uint64_t maxBodyBytes = kDefaultMaxBodyBytes;
    /// A PEM file of certificates trusted for https (a test's own); empty: the system's.
    std::filesystem::path trustedCertificates;
    HttpRedirects redirects = HttpRedirects::NoDowngrade;
};

enum class HttpError {
    None,            ///< a response arrived (check the status)
    InvalidRequest,  ///< bad URL or scheme, missing download path
    Connect,         ///< no connection (name, refusal, TLS)
    Timeout,
    Aborted,
    File,            ///< the download file could not be written
    Image,           ///< the body is not a picture that decodes
    Transfer,        ///< the connection failed mid-way
    TooLarge,        ///< the body is larger than the request's maxBodyBytes
    Redirect,        ///< a redirect the request does not follow (status and url are the redirect's)
};

struct HttpResponse {
    HttpError error = HttpError::None;
    std::string errorText;
    /// The final response's status code; 0 when none arrived.
    int status = 0;
    /// The address the final response came from: the request's, or where its redirects led.
    std::string url;
    /// The final response's headers, in order.
    std::vector<HttpHeader> headers;
    /// The body (Memory and Image targets, and error bodies of File downloads).
    std::string body;
    std::uint64_t bytesReceived = 0;
    /// For the Image target.
    std::optional<pixel::Image> image;

    /// True for a complete 2xx response (and, for the targets that need it,
    /// a written file or a decoded image).
    bool succeeded() const { return error == HttpError::None && status >= 200 && status < 300; }
    /// The first header of that name, compared without case; none when absent.
    std::optional<std::string> header(std::string_view name) const;
    /// The server's clock from the "Date" header ("Sun, 06 Nov 1994 08:49:37 GMT");
    /// none when absent or not in that form.
    std::optional<std::chrono::system_clock::time_point> serverDate() const;
};

const char* httpErrorName(HttpError error);

/// True for an https address or a plain one on this machine (localhost, 127.x.x.x, ::1): the
/// only places whose answers may change a balance or the clock daily rewards go by.
bool httpsOrThisMachine(std::string_view url);

/// Parses an HTTP date in its fixed form ("Sun, 06 Nov 1994 08:49:37 GMT");
/// none for any other text or an impossible date.
std::optional<std::chrono::system_clock::time_point> parseHttpDate(std::string_view text);

}  // namespace zup
