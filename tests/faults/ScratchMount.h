#pragma once
// A small tmpfs mounted on a folder, in a mount namespace of the test
// process's own: the tests run as root, whom file modes do not stop, and a
// read-only or full file system is the only way to give the game a save
// folder it truly cannot write. Games the test starts afterwards inherit
// the namespace, and so see the mount too. Where the machine allows no
// namespace or mount, why() says so, for the test to skip with.

#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

namespace faulttest {

class ScratchMount {
public:
    ScratchMount(const std::filesystem::path& folder, int kilobytes) : m_folder(folder) {
        static const std::string NAMESPACE = EnterPrivateNamespace();
        m_why = NAMESPACE;
        if (!m_why.empty()) return;
        std::filesystem::create_directories(folder);
        const std::string size = "size=" + std::to_string(kilobytes) + "k";
        if (mount("tmpfs", folder.c_str(), "tmpfs", 0, size.c_str()) != 0) {
            m_why = "cannot mount a tmpfs: " + std::string(std::strerror(errno));
            return;
        }
        m_mounted = true;
    }
    ~ScratchMount() {
        if (m_mounted) umount2(m_folder.c_str(), MNT_DETACH);
    }
    ScratchMount(const ScratchMount&) = delete;
    ScratchMount& operator=(const ScratchMount&) = delete;

    // Empty once mounted; else why the mount cannot be made here.
    const std::string& why() const { return m_why; }

    // From now on nothing on it may be written.
    bool MakeReadOnly() {
        return mount(nullptr, m_folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }
    // Writes a file on it until the file system refuses more.
    void Fill(const std::filesystem::path& filler) {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())) && out.flush()) {
        }
    }

private:
    static std::string EnterPrivateNamespace() {
        if (unshare(CLONE_NEWNS) != 0)
            return "no mount namespace of its own: " + std::string(std::strerror(errno));
        // Mounts made from now on stay in this process and its children.
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            return "cannot make the mounts private: " + std::string(std::strerror(errno));
        return {};
    }

    std::filesystem::path m_folder;
    std::string m_why;
    bool m_mounted = false;
};

}  // namespace faulttest
