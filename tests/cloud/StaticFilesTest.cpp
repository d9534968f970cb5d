// The file host's read-only folder: what is served, and the paths a hostile
// sender tries to reach outside it.
#include "cloud/StaticFiles.h"

#include <gtest/gtest.h>

#include <fstream>

#include "../platform/fs/TempFolder.h"
#include "CloudClient.h"

using namespace zup;
using namespace zup::cloud;
using zup::test::TempFolder;

namespace {

// Creates the missing parent folders first, because an ofstream makes none and would fail without
// a word. Binary mode keeps the bytes as given, and the temporary stream closes at the end of its
// statement, so the file is complete on return.
void tulis(const std::filesystem::path& p, const std::string& isi) {
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << isi;
}

Request get(std::string path, std::string method = "GET") {
    Request r;
    r.method = std::move(method);
    r.path = std::move(path);
    r.remoteAddress = "127.0.0.1";
    return r;
}

}  // namespace

TEST(StaticFiles, ServesFilesOfTheFolderAndNothingOutsideIt) {
    TempFolder tmp;
    const auto root = tmp.path() / "berkas";
    // The length 6 is passed because the text holds zero bytes: built from the bare literal, the
    // string would end after the 4 bytes of ZPK1.
    tulis(root / "StudioLangit/Android/langit_siang_v1", std::string("ZPK1\0\0", 6));
    tulis(tmp.path() / "rahasia.txt", "jangan");
    tulis(root / ".tersembunyi", "jangan");
    // The link's own name lies inside the root and only its target lies outside, so a check of the
    // request's text alone would let it through.
    std::filesystem::create_symlink(tmp.path() / "rahasia.txt", root / "tautan");
    std::filesystem::create_directories(root / "folder");
    HttpServer http;
    StaticFiles files(root);
    files.install(http);

    const Response ok = http.respond(get("/berkas/StudioLangit/Android/langit_siang_v1"));
    EXPECT_EQ(ok.status, 200);
    EXPECT_EQ(ok.body, std::string("ZPK1\0\0", 6));
    EXPECT_EQ(ok.contentType, "application/octet-stream");
    for (const char* path : {"/berkas/tidak_ada", "/berkas/../rahasia.txt", "/berkas/StudioLangit/../../rahasia.txt",
                             "/berkas//etc/passwd", "/berkas/tautan", "/berkas/.tersembunyi", "/berkas/folder",
                             "/berkas/", "/berkas/a\\..\\..\\rahasia.txt", "/berkasrahasia.txt"})
        EXPECT_EQ(http.respond(get(path)).status, 404) << path;
    // GET has just served this same path, so only the method can be the cause of the 404.
    EXPECT_EQ(http.respond(get("/berkas/StudioLangit/Android/langit_siang_v1", "POST")).status, 404);
}

TEST(StaticFiles, TheRealServerServesItsFilesOption) {
    TempFolder tmp;
    tulis(tmp.path() / "berkas/StudioLangit/Android/langit_malam_v1", "isi paket");
    test::CloudServerProcess server(std::vector<std::string>{"--database", (tmp.path() / "cloud.db").string(), "--files",
                                                             (tmp.path() / "berkas").string()});
    ASSERT_GT(server.port(), 0);
    HttpClient http;
    HttpRequest r;
    r.url = server.url() + "/berkas/StudioLangit/Android/langit_malam_v1";
    r.timeout = std::chrono::milliseconds(10000);
    HttpTask t = http.send(std::move(r));
    // Pumps until the task is done, for at most 10000 rounds of at least 1 ms. That is about the
    // request's own 10 s limit, so a silent server ends the test instead of hanging it.
    for (int i = 0; i < 10000 && !t.isDone(); ++i) {
        http.pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(t.response().status, 200);
    EXPECT_EQ(t.response().body, "isi paket");
}
