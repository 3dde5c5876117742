// SPDX-License-Identifier: MIT
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>

// What the store and command-line tests share: a temporary folder of real files, their
// bytes and times, and a way to run a check as a user whom permissions stop.
namespace storetest {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed with everything in it.
// Other users may enter it (a check run as "nobody" reaches its files).
class TempFolder {
public:
    TempFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "kestrun-store-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        m_path = pattern;
        fs::permissions(m_path, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
                                    | fs::perms::others_read | fs::perms::others_exec);
    }
    ~TempFolder()
    {
        std::error_code error;
        // A test may leave a read-only folder behind it.
        for (const auto &entry : fs::recursive_directory_iterator(m_path, error))
            if (entry.is_directory(error))
                fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, error);
        fs::remove_all(m_path, error);
    }
    TempFolder(const TempFolder &) = delete;
    TempFolder &operator=(const TempFolder &) = delete;

    const fs::path &path() const { return m_path; }
    fs::path operator/(const std::string &name) const { return m_path / name; }

private:
    fs::path m_path;
};

inline std::string fileBytes(const fs::path &path)
{
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return {};
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const fs::path &path, const std::string &bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// The modification time to the nanosecond.
inline long long modifiedNs(const fs::path &path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    return static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// Sets a file's times back by the given age, as a file left that long ago has them.
inline bool age(const fs::path &path, std::chrono::seconds by)
{
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= by.count();
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW) == 0;
}

// A file's bytes and modification time, to show that nothing wrote to it.
struct Snapshot {
    std::string bytes;
    long long modified = 0;
    static Snapshot of(const fs::path &path) { return {fileBytes(path), modifiedNs(path)}; }
    friend bool operator==(const Snapshot &, const Snapshot &) = default;
};

inline bool runningAsRoot()
{
    return ::geteuid() == 0;
}

// Runs `check` as a user whom file permissions stop: the calling user, or, for the
// superuser (whom they do not stop), "nobody" in a child process. Returns what the check
// returns: a description of what failed, empty when nothing did.
inline std::string asUnprivileged(const std::function<std::string()> &check)
{
    if (!runningAsRoot())
        return check();
    int channel[2];
    if (::pipe(channel) != 0)
        return "pipe failed";
    const pid_t child = ::fork();
    if (child < 0)
        return "fork failed";
    if (child == 0) {
        ::close(channel[0]);
        constexpr uid_t kNobody = 65534;
        std::string result;
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            result = "could not become nobody";
        else
            try {
                result = check();
            } catch (const std::exception &error) {
                result = std::string("exception: ") + error.what();
            }
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[512];
    for (ssize_t n; (n = ::read(channel[0], buffer, sizeof buffer)) > 0;)
        result.append(buffer, static_cast<std::size_t>(n));
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status))
        result += " (the check's process ended abnormally)";
    return result;
}

} // namespace storetest
