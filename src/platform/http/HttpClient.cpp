/*
 * Runs HTTP transfers on a background curl thread and hands results back on the thread that calls
 * pump. send wraps a request in a Transfer and queues it to the Engine, whose loop starts it,
 * collects the answer through curl callbacks and puts it in the finished queue; a refused request
 * goes straight there. pump moves each response into the TaskState shared with the caller's
 * HttpTask, then runs the callback. A mutex guards both queues, the pending count and the stop
 * flag; progress and abort requests cross threads as atomics. Until pump runs, a finished transfer
 * does not read as done.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/image/ImageCodec.h"
#include "platform/log/Log.h"

namespace zup {

namespace http_detail {

// Shared by the caller's HttpTask and the Transfer, so a task can still be read after the engine
// is gone. The three atomics are the part both threads touch while a transfer runs.
struct TaskState {
    std::atomic<std::uint64_t> received{0};
    // Stays -1 until curl reports a positive download size; bytesExpected turns a negative value
    // into none.
    std::atomic<std::int64_t> expected{-1};
    std::atomic<bool> abortRequested{false};
    // Written and read on the main thread only (in pump and by the task's owner).
    bool done = false;
    // Filled by pump, or by the Engine's destructor, just before done is set. The curl thread
    // builds its answer in Transfer::response instead, so this one needs no lock.
    HttpResponse response;
};

namespace {

// Error bodies of file downloads are kept in memory up to this size.
constexpr std::size_t kMaxErrorBody = 64 * 1024;
// Bodies from this size wait for the server's go-ahead before they are sent.
constexpr std::size_t kExpectContinueBytes = 1024 * 1024;

// One request on its way through the engine, held by a single unique_ptr that moves from incoming_
// to active_ to finished_. The object itself never moves, which matters because curl keeps raw
// pointers to it, to its error buffer and to its request body.
struct Transfer {
    std::shared_ptr<TaskState> state;
    HttpRequest request;
    HttpClient::Callback onDone;
    HttpResponse response;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    // Opened by onBody at the first bytes of a 2xx answer, so it stays null for an empty body or
    // an error status.
    std::FILE* file = nullptr;
    std::filesystem::path partPath;
    bool fileFailed = false;
    bool tooLarge = false;
    // The status of the response whose headers are arriving (a redirect's, until the last).
    int headerStatus = 0;
    // Where a redirect the request does not follow would have led.
    std::optional<std::string> refusedRedirect;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    }
    return true;
}

bool hasWebScheme(const std::string& url) { return startsWithNoCase(url, "http://") || startsWithNoCase(url, "https://"); }

// Header lines arrive with their line ending, which is cut here along with outer blanks. The
// result is a copy because curl's buffer lasts only for the callback.
std::string trim(std::string_view s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    return std::string(s);
}

// A Location read against the address that sent it; empty when it does not make an address.
std::string resolveLocation(const char* base, const std::string& location) {
    std::string out;
    CURLU* u = curl_url();
    if (!u) return out;
    if (curl_url_set(u, CURLUPART_URL, base, 0) == CURLUE_OK &&
        curl_url_set(u, CURLUPART_URL, location.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        char* full = nullptr;
        if (curl_url_get(u, CURLUPART_URL, &full, 0) == CURLUE_OK && full) out = full;
        curl_free(full);
    }
    curl_url_cleanup(u);
    return out;
}

bool redirectAllowed(HttpRedirects rule, std::string_view from, std::string_view to) {
    const bool fromHttps = startsWithNoCase(from, "https://");
    // A Location that makes no address is curl's to refuse, unless we cannot tell where it leads.
    if (to.empty()) return rule == HttpRedirects::NoDowngrade && !fromHttps;
    // A downgrade would hand what https protected (the answer, the body sent again) to anyone on the way.
    if (fromHttps && !startsWithNoCase(to, "https://")) return false;
    return rule != HttpRedirects::HttpsOrThisMachine || httpsOrThisMachine(to);
}

long statusOf(CURL* easy) {
    long status = 0;
    curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
    return status;
}

// Called by curl for each header line. Returning anything but the line's length makes curl stop
// with CURLE_WRITE_ERROR, which is how a redirect is refused.
std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    std::string_view line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response begins (after a redirect or "100 Continue"): keep only the last one's headers.
        t->response.headers.clear();
        const auto space = line.find(' ');
        // Takes the three characters after the first space: "HTTP/1.1 302 Found" gives 302.
        // Without a space the status is 0, so no Location of that response is judged.
        t->headerStatus = space == std::string_view::npos ? 0 : std::atoi(std::string(line.substr(space + 1, 3)).c_str());
        return length;
    }
    const auto colon = line.find(':');
    // Skips lines that are not headers, such as the blank line that ends them. Splitting at the
    // first colon keeps later ones in the value, as in a Location with a port.
    if (colon == std::string_view::npos || colon == 0) return length;
    HttpHeader header{trim(line.substr(0, colon)), trim(line.substr(colon + 1))};
    // The prefix test together with a length of 8 means the name equals "location" in any letter
    // case. Outside 3xx a Location is an ordinary header and is just stored.
    if (t->headerStatus >= 300 && t->headerStatus < 400 && startsWithNoCase(header.name, "location") &&
        header.name.size() == 8 && !header.value.empty()) {
        // Judged before curl follows it: a refused place is never asked.
        char* from = nullptr;
        curl_easy_getinfo(t->easy, CURLINFO_EFFECTIVE_URL, &from);
        const std::string to = resolveLocation(from ? from : "", header.value);
        if (!redirectAllowed(t->request.redirects, from ? from : "", to)) {
            t->refusedRedirect = to.empty() ? header.value : to;
            return 0;
        }
    }
    t->response.headers.push_back(std::move(header));
    return length;
}

// Called by curl with each piece of the body. Returning 0 for a non-empty piece ends the transfer
// with CURLE_WRITE_ERROR; the flag set beforehand tells errorOf the real reason.
std::size_t onBody(char* data, std::size_t size, std::size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    if (t->state->abortRequested) return 0;
    const std::uint64_t limit = t->request.maxBodyBytes;
    // Written without adding the two sizes, so it cannot overflow. With a limit of 100 and 60
    // bytes received, a piece of 40 passes (60 > 60 is false) and one of 50 is refused (60 > 50).
    // A limit of 0 means none.
    if (limit > 0 && (length > limit || t->response.bytesReceived > limit - length)) {
        t->tooLarge = true;
        return 0;
    }
    const long status = statusOf(t->easy);
    // Only a 2xx answer may reach the file; an error page for a download goes to response.body,
    // where the caller can read it.
    if (t->request.target == HttpBodyTarget::File && status >= 200 && status < 300) {
        if (!t->file) {
            t->file = std::fopen(t->partPath.c_str(), "wb");
            if (!t->file) {
                t->fileFailed = true;
                return 0;
            }
        }
        if (std::fwrite(data, 1, length, t->file) != length) {
            t->fileFailed = true;
            return 0;
        }
    } else if (t->request.target != HttpBodyTarget::File || t->response.body.size() < kMaxErrorBody) {
        t->response.body.append(data, length);
    }
    // Counts error bytes that were dropped past the memory cap too, so the size limit holds for
    // them as well.
    t->response.bytesReceived += length;
    t->state->received = t->response.bytesReceived;
    return length;
}

// curl also calls this while no data flows, so an abort can end a stalled transfer. A non-zero
// return gives CURLE_ABORTED_BY_CALLBACK.
int onProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (downloadTotal > 0) t->state->expected = downloadTotal;
    return t->state->abortRequested ? 1 : 0;
}

// Reduces curl's codes to the client's own. An HTTP error status is not an error here: a 404 that
// arrives whole gives None, and the caller must look at the status.
HttpError errorOf(CURLcode code, const Transfer& t) {
    switch (code) {
        case CURLE_OK: return HttpError::None;
        case CURLE_OPERATION_TIMEDOUT: return HttpError::Timeout;
        case CURLE_ABORTED_BY_CALLBACK: return HttpError::Aborted;
        case CURLE_FILESIZE_EXCEEDED: return HttpError::TooLarge;
        // Several refusals by the callbacks share this code, so the flags they left on the
        // Transfer tell them apart.
        case CURLE_WRITE_ERROR:
            if (t.refusedRedirect) return HttpError::Redirect;
            if (t.tooLarge) return HttpError::TooLarge;
            return t.state->abortRequested ? HttpError::Aborted : (t.fileFailed ? HttpError::File : HttpError::Transfer);
        case CURLE_UNSUPPORTED_PROTOCOL:
        case CURLE_URL_MALFORMAT: return HttpError::InvalidRequest;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION: return HttpError::Connect;
        default: return HttpError::Transfer;
    }
}

}  // namespace

// Owns the curl multi handle and its thread. Public methods run on the caller's side; the private
// ones from loop to complete run on the curl thread, and abandon runs only after that thread has
// ended.
class Engine {
public:
    Engine() {
        static std::once_flag once;
        std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        multi_ = curl_multi_init();
        thread_ = std::thread([this] { loop(); });
    }

    ~Engine() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Cuts the poll short so the loop sees stopping_ at once. The join must come before the
        // cleanup below, which touches active_ and the multi handle without the curl thread in the
        // way.
        curl_multi_wakeup(multi_);
        thread_.join();
        // Whatever did not finish reads as aborted; callbacks are dropped.
        std::lock_guard lock(mutex_);
        for (auto& t : incoming_) abandon(*t);
        for (auto& t : active_) {
            curl_multi_remove_handle(multi_, t->easy);
            abandon(*t);
        }
        // These transfers did complete, so their tasks keep the real response although the
        // callback no longer runs.
        for (auto& t : finished_) {
            t->state->response = std::move(t->response);
            t->state->done = true;
        }
        curl_multi_cleanup(multi_);
    }

    // Counts the request and wakes the curl thread, which would otherwise pick it up only when its
    // poll ends.
    void submit(std::unique_ptr<Transfer> t) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(t));
            ++pending_;
        }
        curl_multi_wakeup(multi_);
    }

    void wake() { curl_multi_wakeup(multi_); }

    int pump() {
        std::deque<std::unique_ptr<Transfer>> ready;
        {
            std::lock_guard lock(mutex_);
            // Takes the whole batch under the lock and delivers it without, so a callback may call
            // send. A request refused during a callback waits for the next pump.
            ready.swap(finished_);
            pending_ -= static_cast<int>(ready.size());
        }
        for (auto& t : ready) {
            t->state->response = std::move(t->response);
            // Set before the callback, so the task already reads as done inside it.
            t->state->done = true;
            if (t->onDone) t->onDone(t->state->response);
        }
        return static_cast<int>(ready.size());
    }

    int pending() const {
        std::lock_guard lock(mutex_);
        // Includes transfers that have finished but have not yet been taken by pump.
        return pending_;
    }

    // Completes a request that never reached curl.
    void refuse(std::unique_ptr<Transfer> t, std::string why) {
        Log::warning("[Http] " + why + ": " + t->request.url);
        t->response.error = HttpError::InvalidRequest;
        t->response.errorText = std::move(why);
        std::lock_guard lock(mutex_);
        // pump subtracts every transfer it takes from finished_, so a refused one has to be
        // counted as well.
        ++pending_;
        finished_.push_back(std::move(t));
    }

private:
    // Each turn takes new requests, drops aborted ones, lets curl work and settles what finished.
    // The lock is held only for the swap, so submit and pump never wait for network work.
    void loop() {
        while (true) {
            std::deque<std::unique_ptr<Transfer>> fresh;
            {
                std::lock_guard lock(mutex_);
                if (stopping_) return;
                fresh.swap(incoming_);
            }
            for (auto& t : fresh) start(std::move(t));
            dropAborted();
            int running = 0;
            curl_multi_perform(multi_, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                finish(msg->easy_handle, msg->data.result);
            }
            // Sleeps until a socket is ready, a wakeup comes or 100 ms pass. HttpTask::abort only
            // sets a flag and wakes nobody, so the time limit is what gets an idle transfer's
            // abort noticed.
            curl_multi_poll(multi_, nullptr, 0, 100, nullptr);
        }
    }

    void start(std::unique_ptr<Transfer> t) {
        if (t->state->abortRequested) {
            complete(std::move(t), HttpError::Aborted, "aborted before it started");
            return;
        }
        CURL* easy = curl_easy_init();
        if (!easy) {
            complete(std::move(t), HttpError::Transfer, "cannot create a transfer");
            return;
        }
        t->easy = easy;
        const HttpRequest& r = t->request;
        curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(easy, CURLOPT_PRIVATE, t.get());
        // Keeps curl from using signals for its time-outs, which would be unsafe in a program with
        // several threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
        // Only web schemes, for the first URL and every redirect: a URL from a
        // server's text must not reach files or other protocols.
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        // curl does the following itself, while onHeader judges each Location first and can stop
        // the hop.
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
        if (!r.trustedCertificates.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, r.trustedCertificates.c_str());
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, t.get());
        // Progress calls are off by default; without this onProgress would never run.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        // A declared length over the limit is refused before any byte of it is read.
        if (r.maxBodyBytes > 0)
            curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.maxBodyBytes));
        if (r.method == HttpMethod::Post) {
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // curl does not copy the body, so it must stay unchanged in the Transfer until the
            // handle is released. The explicit size lets it contain zero bytes.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, r.body.data());
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
        }
        for (const auto& h : r.headers) {
            std::string line = h.name + ": " + h.value;
            if (h.value.empty()) line = h.name + ";";  // curl's form for a header with an empty value
            t->headerList = curl_slist_append(t->headerList, line.c_str());
        }
        // Small bodies skip the "Expect: 100-continue" round trip. A large one waits for it, so a
        // server refusing the body from its headers (413) is heard instead of a reset mid-send.
        if (r.body.size() < kExpectContinueBytes) t->headerList = curl_slist_append(t->headerList, "Expect:");
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headerList);
        if (r.target == HttpBodyTarget::File) {
            // Data is collected beside the target, "a.png" as "a.png.part", so the final path
            // never holds a half-written download.
            t->partPath = r.downloadPath;
            t->partPath += ".part";
        }
        curl_multi_add_handle(multi_, easy);
        active_.push_back(std::move(t));
    }

    // Takes a transfer out of active_ and out of the multi handle, which has to happen before
    // release cleans up the easy handle. Gives null for a handle no longer listed.
    std::unique_ptr<Transfer> detach(CURL* easy) {
        for (auto it = active_.begin(); it != active_.end(); ++it) {
            if ((*it)->easy == easy) {
                std::unique_ptr<Transfer> t = std::move(*it);
                active_.erase(it);
                curl_multi_remove_handle(multi_, easy);
                return t;
            }
        }
        return nullptr;
    }

    void dropAborted() {
        // Handles are gathered first because detach erases from active_, which would upset a loop
        // running over it.
        std::vector<CURL*> aborted;
        for (auto& t : active_) {
            if (t->state->abortRequested) aborted.push_back(t->easy);
        }
        for (CURL* easy : aborted) {
            auto t = detach(easy);
            t->response.status = static_cast<int>(statusOf(easy));
            complete(std::move(t), HttpError::Aborted, "aborted");
        }
    }

    void finish(CURL* easy, CURLcode code) {
        auto t = detach(easy);
        if (!t) return;
        t->response.status = static_cast<int>(statusOf(easy));
        // The address after redirects replaces the requested one that send put in the response.
        char* effective = nullptr;
        if (curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &effective) == CURLE_OK && effective && *effective)
            t->response.url = effective;
        const HttpError error = errorOf(code, *t);
        std::string text;
        // Prefers curl's detailed message and falls back to the general text for the code. The
        // cases below replace it, since curl would report only a failed write for our own
        // refusals.
        if (error != HttpError::None) text = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(code);
        if (error == HttpError::File) text = "cannot write " + t->partPath.string();
        if (error == HttpError::TooLarge)
            text = "the body is larger than the " + std::to_string(t->request.maxBodyBytes) + " bytes allowed";
        if (error == HttpError::Redirect) text = "not following the redirect to " + *t->refusedRedirect;
        complete(std::move(t), error, std::move(text));
    }

    // Settles files and images, then queues the response for pump().
    void complete(std::unique_ptr<Transfer> t, HttpError error, std::string text) {
        HttpResponse& response = t->response;
        if (t->file) {
            // Buffered data may reach the disk only at the close, so a full disk can show up here
            // first and must still fail the download.
            if (std::fclose(t->file) != 0 && error == HttpError::None) {
                error = HttpError::File;
                text = "cannot write " + t->partPath.string();
            }
            t->file = nullptr;
        }
        const bool ok = error == HttpError::None && response.status >= 200 && response.status < 300;
        // The path is set only in start, so a transfer that ended earlier has no partial file to
        // settle.
        if (t->request.target == HttpBodyTarget::File && !t->partPath.empty()) {
            std::error_code ec;
            if (ok) {
                if (!std::filesystem::exists(t->partPath, ec)) {
                    // An empty body never opened the file.
                    if (std::FILE* f = std::fopen(t->partPath.c_str(), "wb")) std::fclose(f);
                }
                // Replaces an older file at the target. A failure here sets error while ok stays
                // true, which is why the checks below test both.
                std::filesystem::rename(t->partPath, t->request.downloadPath, ec);
                if (ec) {
                    error = HttpError::File;
                    text = "cannot move the download to " + t->request.downloadPath.string() + ": " + ec.message();
                }
            }
            if (error != HttpError::None || !ok) std::filesystem::remove(t->partPath, ec);
        }
        if (ok && error == HttpError::None && t->request.target == HttpBodyTarget::Image) {
            // Decoded on the curl thread with no lock held, so pump receives a ready image and the
            // main thread does not do the work.
            response.image = t->request.imageMaxSide > 0
                                 ? ImageCodec::decodeToLargestSide(response.body, t->request.imageMaxSide)
                                 : ImageCodec::decode(response.body);
            if (!response.image) {
                error = HttpError::Image;
                text = "the body is not a picture that decodes";
            }
        }
        response.error = error;
        response.errorText = std::move(text);
        if (error != HttpError::None && error != HttpError::Aborted) {
            Log::warning(std::string("[Http] ") + httpErrorName(error) + " error for " + t->request.url + ": " +
                         response.errorText);
        }
        // Everything curl owns is freed before the transfer is queued, as pump may destroy it on
        // another thread as soon as the lock is released.
        release(*t);
        std::lock_guard lock(mutex_);
        finished_.push_back(std::move(t));
    }

    static void release(Transfer& t) {
        // The handle goes before the header list it still refers to. Clearing both pointers makes
        // a second call harmless.
        if (t.easy) curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        if (t.headerList) curl_slist_free_all(t.headerList);
        t.headerList = nullptr;
    }

    // Ends a transfer that the closing engine cuts off. It writes the task's state directly, as
    // there will be no further pump.
    void abandon(Transfer& t) {
        if (t.file) std::fclose(t.file);
        t.file = nullptr;
        if (!t.partPath.empty()) {
            std::error_code ec;
            std::filesystem::remove(t.partPath, ec);
        }
        release(t);
        t.state->response = std::move(t.response);
        t.state->response.error = HttpError::Aborted;
        t.state->response.errorText = "client closed";
        t.state->done = true;
    }

    CURLM* multi_ = nullptr;
    std::thread thread_;
    mutable std::mutex mutex_;
    bool stopping_ = false;
    int pending_ = 0;
    std::deque<std::unique_ptr<Transfer>> incoming_;
    std::deque<std::unique_ptr<Transfer>> finished_;
    std::vector<std::unique_ptr<Transfer>> active_;  // curl thread only
};

}  // namespace http_detail

bool HttpTask::isDone() const { return state_ && state_->done; }

// Gives an empty response until the task is done. The reference to a real one lives as long as the
// shared state does.
const HttpResponse& HttpTask::response() const {
    static const HttpResponse none;
    return state_ && state_->done ? state_->response : none;
}

std::uint64_t HttpTask::bytesReceived() const { return state_ ? state_->received.load() : 0; }

std::optional<std::uint64_t> HttpTask::bytesExpected() const {
    if (!state_) return std::nullopt;
    const std::int64_t expected = state_->expected.load();
    if (expected < 0) return std::nullopt;
    return static_cast<std::uint64_t>(expected);
}

std::optional<float> HttpTask::progress() const {
    auto expected = bytesExpected();
    // Unknown length gives no progress rather than 0, and the zero test guards the division. With
    // 50 of 200 bytes the result is 0.25, and it is capped at 1.
    if (!expected || *expected == 0) return std::nullopt;
    return std::min(1.0f, static_cast<float>(bytesReceived()) / static_cast<float>(*expected));
}

// Only asks: the transfer ends later on the curl thread, and its callback still runs from pump,
// normally with Aborted. One that completes before the flag is seen keeps its own result.
void HttpTask::abort() {
    if (!state_ || state_->done) return;
    state_->abortRequested = true;
}

HttpClient::HttpClient() : engine_(std::make_unique<http_detail::Engine>()) {}

// Defined here because destroying the unique_ptr needs the complete Engine type. It waits for the
// curl thread to end.
HttpClient::~HttpClient() = default;

HttpClient& HttpClient::shared() {
    static HttpClient client;
    return client;
}

// Never runs the callback itself, not even for a refused request; the answer always comes through
// pump. The returned task can be dropped without stopping the transfer.
HttpTask HttpClient::send(HttpRequest request, Callback onDone) {
    auto state = std::make_shared<http_detail::TaskState>();
    auto transfer = std::make_unique<http_detail::Transfer>();
    transfer->state = state;
    transfer->onDone = std::move(onDone);
    const bool web = http_detail::hasWebScheme(request.url);
    const bool missingPath = request.target == HttpBodyTarget::File && request.downloadPath.empty();
    // The checks above and this copy must read the request before it is moved away on the next
    // line.
    transfer->response.url = request.url;
    transfer->request = std::move(request);
    if (!web) {
        engine_->refuse(std::move(transfer), "only http and https URLs are fetched");
    } else if (missingPath) {
        engine_->refuse(std::move(transfer), "a file download needs a path");
    } else {
        engine_->submit(std::move(transfer));
    }
    return HttpTask(state);
}

HttpTask HttpClient::get(std::string url, std::vector<HttpHeader> headers, Callback onDone) {
    HttpRequest request;
    request.url = std::move(url);
    request.headers = std::move(headers);
    return send(std::move(request), std::move(onDone));
}

HttpTask HttpClient::post(std::string url, std::string body, std::vector<HttpHeader> headers, Callback onDone) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(body);
    request.headers = std::move(headers);
    return send(std::move(request), std::move(onDone));
}

int HttpClient::pump() { return engine_->pump(); }

int HttpClient::pendingCount() const { return engine_->pending(); }

}  // namespace zup
