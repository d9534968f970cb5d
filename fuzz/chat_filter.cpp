// A chat line as another player sends it: any bytes through the received-text
// cleaning and the bad-word filter, as the chat does on receipt. Neither may
// throw, the cleaned line is well-formed UTF-8 without control characters, and
// the filter keeps a well-formed line well-formed and never lets a word through.
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "game/online/ChatManager.h"
#include "game/online/PenjagaRPC.h"
#include "game/ride/BikeNetView.h"
#include "platform/text/Utf16.h"

using namespace zup;
using namespace zup::game;

namespace {

bool adaKendali(const std::string& s) {
    for (unsigned char c : s)
        if (c < 0x20 || c == 0x7F) return true;
    return false;
}

std::string kecil(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quietLogs();
    static const ChatManager* chat = new ChatManager();
    const std::string masuk(reinterpret_cast<const char*>(data), size);
    // Unfiltered bytes first: the sender's own echo is filtered before any cleaning.
    (void)chat->FilterBadWords(masuk);
    const std::string bersih = PenjagaRPC::BersihkanTeks(masuk, 100);
    if (!Utf16::isValidUtf8(bersih) || adaKendali(bersih)) std::abort();
    const std::string keluar = chat->FilterBadWords(bersih);
    if (!Utf16::isValidUtf8(keluar)) std::abort();
    const std::string bawah = kecil(keluar);
    for (const std::string& kata : chat->badWords)
        if (bawah.find(kata) != std::string::npos) std::abort();
    return 0;
}
