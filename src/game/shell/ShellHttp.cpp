/*
 * Forwards to the process-wide shared HttpClient and holds no state itself.
 */
#include "game/shell/ShellHttp.h"

namespace zup::game {

HttpClient& ShellHttp::client() { return HttpClient::shared(); }

int ShellHttp::pump() { return client().pump(); }

}  // namespace zup::game
