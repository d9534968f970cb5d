#pragma once
// Once at start, before the first scene: preferences that came back with the
// phone's own backup on a fresh install drop the restored-once mark, so the
// cloud copy decides before anything is uploaded.
namespace zup::game {

class ZupDeteksiInstall {
public:
    static inline bool FITUR_AKTIF = true;
    static constexpr const char* KUNCI_INSTALL = "ZUP_INSTALL_ID";
    /// This start found preferences restored by the phone's backup.
    static inline bool DariBackupAndroid = false;

    static void Cek();
};

}  // namespace zup::game
