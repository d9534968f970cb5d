/*
 * Tests the background packer alone: RGBA frames handed to it are turned into YUV by KemasYuv and
 * passed to a sender function with their times. Penerima plays the sender, and its gate can hold
 * the packer inside a send, so the tests know what is still queued. serahkan takes a picture the
 * caller may drop at once, while pinjamkan borrows the caller's memory until selesaiDibaca or
 * tungguDibaca reports it read. tunggu waits for queued frames to be dealt with, whereas henti
 * drops those still waiting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "game/photo/ZupPerekam.h"
#include "game/photo/ZupRekamPengemas.h"

namespace zup::game::test {
namespace {

constexpr int W = 8, H = 4;

// A flat picture whose red channel names frame i.
std::vector<std::uint8_t> gambar(int i) {
    std::vector<std::uint8_t> rgba;
    // Red is 10 * i and must fit in a byte, so i may go up to 25; the tests stop at 19.
    for (int k = 0; k < W * H; ++k) rgba.insert(rgba.end(), {static_cast<std::uint8_t>(10 * i), 100, 50, 255});
    return rgba;
}

int lumaDari(int i) {
    std::vector<std::uint8_t> out(W * H * 3 / 2);
    ZupPerekam::KemasYuv(gambar(i).data(), W, H, out.data());
    return out[0];
}

// What the sender was given, with a gate that holds it until opened.
struct Penerima {
    std::mutex mutex;
    std::condition_variable buka;
    bool terbuka = true;
    // Counted from 0, so 2 refuses the third send and -1 refuses none.
    int tolakKe = -1;  // the send that is refused
    int masuk = 0;     // sends begun
    std::vector<std::pair<int, std::int64_t>> dapat;  // first luma byte, time

    // The returned function refers to this object, so a Penerima must outlive the packer that uses
    // it; the tests declare it first for that reason.
    ZupRekamPengemas::Kirim kirim() {
        return [this](std::vector<std::uint8_t>& yuv, std::int64_t waktu) -> std::string {
            std::unique_lock lock(mutex);
            // Counted before the gate, so tungguMasuk can return while the send is still held. The
            // same condition variable serves both waits, hence notify_all.
            ++masuk;
            buka.notify_all();
            buka.wait(lock, [this] { return terbuka; });
            dapat.emplace_back(yuv[0], waktu);
            return static_cast<int>(dapat.size()) - 1 == tolakKe ? "frame ditolak" : "";
        };
    }
    // The count runs over the object's whole life, so a later phase has to wait for the total and
    // not for 1 again.
    void tungguMasuk(int n) {
        std::unique_lock lock(mutex);
        buka.wait(lock, [&] { return masuk >= n; });
    }
    void atur(bool b) {
        {
            std::lock_guard lock(mutex);
            terbuka = b;
        }
        buka.notify_all();
    }
};

}  // namespace

TEST(ZupRekamPengemas, SendsEveryFrameInOrderWithItsOwnPictureAndTime) {
    Penerima p;
    ZupRekamPengemas k;
    k.mulai(W, H, &ZupPerekam::KemasYuv, p.kirim());
    // More frames than the ring holds.
    for (int i = 0; i < 20; ++i) {
        const auto g = gambar(i);
        // The picture is destroyed at the end of each turn, so the packer must be done with the
        // caller's memory when serahkan returns.
        ASSERT_TRUE(k.serahkan(g.data(), g.size(), ZupPerekam::WaktuFrame(i)));
    }
    k.tunggu();
    EXPECT_EQ(k.terkirim(), 20);
    ASSERT_EQ(p.dapat.size(), 20u);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(p.dapat[static_cast<std::size_t>(i)].first, lumaDari(i)) << "frame " << i;
        EXPECT_EQ(p.dapat[static_cast<std::size_t>(i)].second, ZupPerekam::WaktuFrame(i));
    }
    EXPECT_FALSE(k.gagal());
    k.henti();
    // Stopping a second time must do nothing.
    k.henti();
    const auto g = gambar(0);
    EXPECT_FALSE(k.serahkan(g.data(), g.size(), 0)) << "a stopped packer takes nothing";
}

TEST(ZupRekamPengemas, AFullRingHoldsTheCallerUntilABufferIsFree) {
    Penerima p;
    p.atur(false);
    ZupRekamPengemas k;
    k.mulai(W, H, &ZupPerekam::KemasYuv, p.kirim());
    // One frame held in the send, the ring full behind it.
    for (int i = 0; i <= ZupRekamPengemas::Slot; ++i) {
        const auto g = gambar(i);
        ASSERT_TRUE(k.serahkan(g.data(), g.size(), i));
    }
    std::atomic<bool> diterima = false;
    // Handed over from a second thread because the call blocks until the gate opens, which this
    // thread has to do.
    std::jthread lagi([&] {
        const auto g = gambar(9);
        diterima = k.serahkan(g.data(), g.size(), 9);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_FALSE(diterima) << "no buffer is free while the sender holds the first frame";
    p.atur(true);
    lagi.join();
    EXPECT_TRUE(diterima);
    k.tunggu();
    // Slot + 1 frames from the loop and one from the thread make five, which holds for a ring of
    // three.
    ASSERT_EQ(p.dapat.size(), 5u);
    EXPECT_EQ(p.dapat.back().first, lumaDari(9));
    EXPECT_EQ(p.dapat.back().second, 9);
}

TEST(ZupRekamPengemas, NothingIsSentAfterARefusalOrAStop) {
    {
        Penerima p;
        p.tolakKe = 2;
        ZupRekamPengemas k;
        k.mulai(W, H, &ZupPerekam::KemasYuv, p.kirim());
        int diterima = 0;
        for (int i = 0; i < 12; ++i) {
            const auto g = gambar(i);
            // How many are accepted depends on how far the packer has got, so the test checks just
            // that some were turned away.
            diterima += k.serahkan(g.data(), g.size(), i);
        }
        k.tunggu();
        EXPECT_TRUE(k.gagal());
        EXPECT_EQ(k.galat(), "frame ditolak");
        EXPECT_EQ(k.terkirim(), 3) << "the refused frame counts as sent, nothing after it is";
        EXPECT_EQ(p.dapat.size(), 3u);
        EXPECT_LT(diterima, 12) << "frames handed after the refusal are turned away";
        const auto g = gambar(0);
        EXPECT_FALSE(k.serahkan(g.data(), g.size(), 99));
    }
    {
        // A stop while the sender holds a frame: the frames waiting behind it are dropped.
        Penerima p;
        p.atur(false);
        ZupRekamPengemas k;
        k.mulai(W, H, &ZupPerekam::KemasYuv, p.kirim());
        for (int i = 0; i <= ZupRekamPengemas::Slot; ++i) {
            const auto g = gambar(i);
            ASSERT_TRUE(k.serahkan(g.data(), g.size(), i));
        }
        // Makes sure the first frame is inside its send; a stop before that could drop it too, and
        // the count would be 0 instead of 1.
        p.tungguMasuk(1);
        // henti has to wait for the held send, so another thread opens the gate a little later.
        std::jthread pembuka([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            p.atur(true);
        });
        k.henti();
        EXPECT_EQ(k.terkirim(), 1);
        EXPECT_EQ(p.dapat.size(), 1u);
        EXPECT_FALSE(k.jalan());
    }
}

TEST(ZupRekamPengemas, LentPicturesArePackedInPlaceAndReportedReadInOrder) {
    Penerima p;
    p.atur(false);
    ZupRekamPengemas k;
    k.mulai(W, H, &ZupPerekam::KemasYuv, p.kirim());
    std::vector<std::vector<std::uint8_t>> dipinjam;
    for (int i = 0; i < 3; ++i) dipinjam.push_back(gambar(i));
    const auto pendek = gambar(7);
    // One texel short, 124 bytes of the 128 needed. The refused picture uses up no number, as the
    // loop below still starts at 0.
    EXPECT_FALSE(k.pinjamkan(pendek.data(), pendek.size() - 4, 0)) << "too few texels to read";
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(k.nomorBerikut(), i);
        ASSERT_TRUE(k.pinjamkan(dipinjam[static_cast<std::size_t>(i)].data(), dipinjam[0].size(), i));
    }
    // The first is packed and held in its send; the others are still to be read.
    p.tungguMasuk(1);
    // The picture counts as read once it is packed, even though its send has not returned.
    EXPECT_TRUE(k.selesaiDibaca(0));
    EXPECT_FALSE(k.selesaiDibaca(1));
    EXPECT_FALSE(k.selesaiDibaca(2));
    // Read from the caller's memory when packed, not copied when handed.
    const auto lima = gambar(5);
    // The packer is held in the first send, so it cannot be reading this memory while it is
    // overwritten.
    std::copy(lima.begin(), lima.end(), dipinjam[1].begin());
    p.atur(true);
    k.tungguDibaca(2);
    EXPECT_TRUE(k.selesaiDibaca(1));
    k.tunggu();
    ASSERT_EQ(p.dapat.size(), 3u);
    EXPECT_EQ(p.dapat[1].first, lumaDari(5));
    EXPECT_EQ(p.dapat[2].first, lumaDari(2));
    {
        // A stop drops what waits: nothing lent is read after it.
        p.atur(false);
        ASSERT_TRUE(k.pinjamkan(dipinjam[0].data(), dipinjam[0].size(), 10));
        ASSERT_TRUE(k.pinjamkan(dipinjam[1].data(), dipinjam[1].size(), 11));
        // Three sends came before, so the fourth is the frame numbered 3, and number 4 waits
        // behind it.
        p.tungguMasuk(4);
        std::jthread pembuka([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            p.atur(true);
        });
        const int terakhir = k.nomorBerikut() - 1;
        EXPECT_FALSE(k.selesaiDibaca(terakhir));
        k.henti();
        EXPECT_TRUE(k.selesaiDibaca(terakhir));
        // Must return at once, because a dropped picture counts as read.
        k.tungguDibaca(terakhir);
    }
    {
        // After a refusal the queued lent frames are dropped, so they count as read.
        Penerima q;
        q.tolakKe = 0;
        q.atur(false);
        ZupRekamPengemas r;
        r.mulai(W, H, &ZupPerekam::KemasYuv, q.kirim());
        // The gate is shut, so all three are accepted before the first can be refused.
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(r.pinjamkan(dipinjam[static_cast<std::size_t>(i)].data(), dipinjam[0].size(), i));
        q.atur(true);
        r.tungguDibaca(2);
        EXPECT_TRUE(r.gagal());
        EXPECT_EQ(q.dapat.size(), 1u);
    }
}

}  // namespace zup::game::test
