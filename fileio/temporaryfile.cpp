// SPDX-License-Identifier: MIT
#include "fileio/temporaryfile.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <random>

namespace kestrun {

namespace {

// The marker is what tells a leftover as Kestrun's own.
constexpr std::string_view kMarker = ".kestrun-tmp-";
constexpr std::size_t kRandomLetters = 8;
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// The longest start of name that has at most size bytes and ends on a whole UTF-8
// character (a file name cut inside a character would show as garbage).
std::string_view startOf(std::string_view name, std::size_t size)
{
    if (name.size() <= size)
        return name;
    std::size_t end = size;
    while (end > 0 && (static_cast<unsigned char>(name[end]) & 0xC0) == 0x80)
        --end;
    return name.substr(0, end);
}

bool isStale(const struct stat &status)
{
    const auto changed = std::chrono::system_clock::time_point(
        std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
    return std::chrono::system_clock::now() - changed >= kStaleTemporaryAge;
}

// Whether a program may still hold the temporary file of that name: it holds the lock, or
// the file cannot be looked at. A missing one is held by nobody.
bool isHeld(int folder, const std::string &name)
{
    const FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!file.isOpen())
        return errno != ENOENT;
    return ::flock(file.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

} // namespace

std::size_t longestName(int folder)
{
    const long longest = ::fpathconf(folder, _PC_NAME_MAX);
    return longest > 0 ? static_cast<std::size_t>(longest) : NAME_MAX;
}

std::string temporaryName(int folder, std::string_view target, std::size_t reserve)
{
    const std::size_t fixed = 1 + kMarker.size() + kRandomLetters;
    const std::size_t longest = longestName(folder);
    const std::size_t room = longest > fixed + reserve ? longest - fixed - reserve : 0;
    std::string name = "." + std::string(startOf(target, room));
    name += kMarker;
    std::random_device random;
    std::uniform_int_distribution<std::size_t> letter(0, kLetters.size() - 1);
    for (std::size_t i = 0; i < kRandomLetters; ++i)
        name += kLetters[letter(random)];
    return name;
}

bool isTemporaryName(std::string_view name)
{
    if (name.ends_with(kJournalSuffix))
        name.remove_suffix(kJournalSuffix.size());
    if (!name.starts_with('.') || name.size() < 1 + kMarker.size() + kRandomLetters)
        return false;
    const std::string_view letters = name.substr(name.size() - kRandomLetters);
    return name.substr(name.size() - kRandomLetters - kMarker.size(), kMarker.size()) == kMarker
           && std::ranges::all_of(letters, [](char c) { return kLetters.find(c) != std::string_view::npos; });
}

TemporaryFile::TemporaryFile(int folder, std::string_view target, mode_t mode, std::size_t reserve)
    : m_folder(folder)
{
    do {
        m_name = temporaryName(folder, target, reserve);
        m_file = FileDescriptor(::openat(folder, m_name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                         mode));
    } while (!m_file.isOpen() && errno == EEXIST);
    m_created = m_file.isOpen();
    if (m_created)
        (void)::flock(m_file.get(), LOCK_EX | LOCK_NB);
}

TemporaryFile::~TemporaryFile()
{
    m_file.close();
    if (m_created && !m_kept)
        ::unlinkat(m_folder, m_name.c_str(), 0);
}

void removeStaleTemporaryFiles(int folder)
{
    FileDescriptor listing(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!listing.isOpen())
        return;
    DIR *entries = ::fdopendir(listing.get());
    if (entries == nullptr)
        return;
    (void)listing.release();
    while (const dirent *entry = ::readdir(entries)) {
        const std::string_view name(entry->d_name);
        struct stat status {};
        // Only regular files are looked at: a pipe or device of such a name stays unopened.
        if (!isTemporaryName(name) || ::fstatat(folder, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0
            || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid() || !isStale(status))
            continue;
        // A journal goes with its database: while that is held, so is the journal.
        const std::string holder(name.ends_with(kJournalSuffix) ? name.substr(0, name.size() - kJournalSuffix.size())
                                                                : name);
        if (!isHeld(folder, holder))
            ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

} // namespace kestrun
