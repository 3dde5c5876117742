// SPDX-License-Identifier: MIT
#include "helpviewer/chmlayout.h"

#include <QByteArray>
#include <QList>
#include <QtEndian>

#include <optional>
#include <vector>

namespace {

// The layout of an ITS file (the container of a compiled help file): a file header
// ("ITSF"), a directory of equal-sized chunks behind a directory header ("ITSP"), and
// the content. Listing chunks ("PMGL") hold the entries (name, section, offset, length)
// and are chained; index chunks ("PMGI") form a tree over them. Section 0 is stored as
// it is, section 1 is LZX-compressed in 32 KiB frames.
constexpr quint64 kFileHeaderV2Bytes = 0x58;
// The file must be at least this long whatever its version, so that every field readHeaders reads
// lies inside it; the last is the version 3 content offset, 8 bytes at 0x58.
constexpr quint64 kFileHeaderV3Bytes = 0x60;
// The directory header's length, which the header must also state about itself at offset 8.
constexpr quint64 kDirectoryHeaderBytes = 0x54;
constexpr quint64 kListingHeaderBytes = 0x14;
constexpr quint64 kIndexHeaderBytes = 0x08;
// Bounds on the chunk size. With kMaxChunks they cap the per-chunk vectors, and each chunk can
// hold at least its 0x14-byte listing header.
constexpr quint64 kMinChunkBytes = 0x40;
constexpr quint64 kMaxChunkBytes = 0x10000;
constexpr quint64 kMaxChunks = 0x10000;
// Longer names are taken as damage.
constexpr quint64 kMaxNameBytes = 512;
// The reset table is read up to its frame size at offset 32, 8 bytes long, so it must have 0x28
// bytes.
constexpr quint64 kResetTableBytes = 0x28;
constexpr quint64 kMaxControlDataBytes = 256;
// The control data is read up to its windows-per-reset count at offset 0x14, so it needs 0x18
// bytes.
constexpr quint64 kControlDataBytes = 0x18;
constexpr quint64 kFrameBytes = 0x8000;
// chmlib reads a compressed frame into a buffer of the frame size and this much more.
constexpr quint64 kFrameSlackBytes = 6144;

// Names of the internal objects that describe section 1. find compares them without regard to
// letter case.
const char kResetTableName[] =
    "::DataSpace/Storage/MSCompressed/Transform/{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable";
const char kContentName[] = "::DataSpace/Storage/MSCompressed/Content";
const char kControlDataName[] = "::DataSpace/Storage/MSCompressed/ControlData";

// One directory entry. start and length count from the beginning of the entry's section: for
// section 0 that is m_dataOffset, for section 1 the uncompressed stream.
struct Entry {
    QByteArray name;
    quint64 section = 0;
    quint64 start = 0;
    quint64 length = 0;
};

// Thrown by fail and caught only in chmLayoutFault, so any check can give up from any depth.
struct Fault {
    QString text;
};

// Walks the structure that chmlib would walk and throws on the first fault. The steps in check
// depend on each other: readHeaders sizes the per-chunk vectors, readChunk fills them, and the
// later checks index into them.
class Layout {
public:
    // Holds a view only, so the bytes must outlive the Layout.
    explicit Layout(QByteArrayView file) : m_file(file), m_size(static_cast<quint64>(file.size())) {}

    void check()
    {
        readHeaders();
        for (quint64 chunk = 0; chunk < m_chunkCount; ++chunk)
            readChunk(chunk);
        checkIndexTree();
        checkListingChain();
        // checkPlaces runs before checkCompression because it proves that section 0 objects lie in
        // the file. checkCompression then reads their bytes without bounds checks.
        checkPlaces();
        checkCompression();
    }

private:
    // Never returns, so a caller needs no path after a fault.
    [[noreturn]] static void fail(const QString &text) { throw Fault{text}; }

    // Whether [at, at + length) lies inside [0, limit), without overflow.
    static bool within(quint64 at, quint64 length, quint64 limit) { return at <= limit && length <= limit - at; }

    // These readers do not check bounds; every caller first makes sure that the bytes lie in the
    // file.
    quint32 u32(quint64 at) const { return qFromLittleEndian<quint32>(m_file.data() + at); }
    quint64 u64(quint64 at) const { return qFromLittleEndian<quint64>(m_file.data() + at); }
    qint32 i32(quint64 at) const { return static_cast<qint32>(u32(at)); }
    bool marker(quint64 at, const char (&text)[5]) const
    {
        // False rather than a read when the marker would run past the end. For example, at =
        // m_size - 3 gives false.
        return within(at, 4, m_size) && m_file.sliced(qsizetype(at), 4) == QByteArrayView(text, 4);
    }

    // A variable-length number: 7 bits a byte, high bit set on every byte but the last.
    quint64 number(quint64 &at, quint64 end) const
    {
        // At most 9 bytes, 63 bits. For example, the bytes 0x81 0x00 give 1 << 7 | 0 = 128.
        quint64 value = 0;
        for (int count = 0; count < 9; ++count) {
            if (at >= end)
                fail(QStringLiteral("a directory entry runs past its chunk"));
            const auto byte = static_cast<uchar>(m_file[qsizetype(at++)]);
            value = value << 7 | (byte & 0x7F);
            if (byte < 0x80)
                return value;
        }
        fail(QStringLiteral("a number in the directory is too long"));
    }

    QByteArray name(quint64 &at, quint64 end) const
    {
        const quint64 length = number(at, end);
        // The check is made before slicing, so the name always lies within the chunk's entries.
        if (length == 0 || length > kMaxNameBytes || !within(at, length, end))
            fail(QStringLiteral("a directory entry has a bad name length"));
        QByteArray bytes = m_file.sliced(qsizetype(at), qsizetype(length)).toByteArray();
        if (bytes.contains('\0'))
            fail(QStringLiteral("a directory entry's name holds a NUL"));
        at += length;
        return bytes;
    }

    void readHeaders()
    {
        if (m_size < kFileHeaderV3Bytes || !marker(0, "ITSF"))
            fail(QStringLiteral("no ITSF header"));
        const quint32 version = u32(4);
        // Each version must state its own header length: 0x58 for version 2, 0x60 for version 3.
        const quint32 headerBytes = u32(8);
        if (!(version == 2 && headerBytes == kFileHeaderV2Bytes) && !(version == 3 && headerBytes == kFileHeaderV3Bytes))
            fail(QStringLiteral("unknown ITSF version"));
        const quint64 directoryAt = u64(0x48);
        const quint64 directoryBytes = u64(0x50);
        // within also rejects an offset plus a length that would overflow.
        if (!within(directoryAt, directoryBytes, m_size) || directoryBytes < kDirectoryHeaderBytes)
            fail(QStringLiteral("the directory lies outside the file"));
        // Version 2 has no content-offset field, so its content follows the directory.
        m_dataOffset = version == 3 ? u64(0x58) : directoryAt + directoryBytes;
        if (m_dataOffset > m_size)
            fail(QStringLiteral("the content lies outside the file"));

        if (!marker(directoryAt, "ITSP") || u32(directoryAt + 4) != 1 || u32(directoryAt + 8) != kDirectoryHeaderBytes)
            fail(QStringLiteral("no ITSP header"));
        m_chunkBytes = u32(directoryAt + 0x10);
        if (m_chunkBytes < kMinChunkBytes || m_chunkBytes > kMaxChunkBytes)
            fail(QStringLiteral("bad directory chunk size"));
        m_chunkStart = directoryAt + kDirectoryHeaderBytes;
        // Leftover bytes that do not fill a chunk are ignored. For example, 0x54 + 0x2000 bytes of
        // 0x1000-byte chunks give 2 chunks.
        m_chunkCount = (directoryBytes - kDirectoryHeaderBytes) / m_chunkBytes;
        if (m_chunkCount == 0 || m_chunkCount > kMaxChunks)
            fail(QStringLiteral("the directory has no chunks or too many"));
        m_indexHead = i32(directoryAt + 0x20);
        const qint32 root = i32(directoryAt + 0x1C);
        // A negative root means there is no index, and the tree check then starts at the first
        // listing chunk, which has no children.
        m_indexRoot = root <= -1 ? m_indexHead : root;
        // Both are validated here, so the checks later index the vectors with them directly.
        if (!isChunk(m_indexHead) || !isChunk(m_indexRoot))
            fail(QStringLiteral("the directory starts outside its chunks"));
        // Chunks with neither marker stay Other, with no successor and no children.
        m_kinds.assign(m_chunkCount, Kind::Other);
        m_next.assign(m_chunkCount, -1);
        m_children.assign(m_chunkCount, {});
    }

    // Takes a signed value so that a negative chunk number from the file is rejected, not wrapped.
    bool isChunk(qint64 page) const { return page >= 0 && static_cast<quint64>(page) < m_chunkCount; }
    // chunk is below m_chunkCount, so the result lies inside the directory and inside the file.
    quint64 chunkAt(quint64 chunk) const { return m_chunkStart + chunk * m_chunkBytes; }

    void readChunk(quint64 chunk)
    {
        const quint64 at = chunkAt(chunk);
        if (marker(at, "PMGL")) {
            m_kinds[chunk] = Kind::Listing;
            const quint64 end = entriesEnd(at, kListingHeaderBytes);
            // The successor field sits at offset 0x10 of the listing header. -1 ends the chain.
            m_next[chunk] = i32(at + 0x10);
            if (m_next[chunk] != -1 && !isChunk(m_next[chunk]))
                fail(QStringLiteral("a listing chunk points outside the directory"));
            for (quint64 cursor = at + kListingHeaderBytes; cursor < end;) {
                Entry entry;
                entry.name = name(cursor, end);
                entry.section = number(cursor, end);
                entry.start = number(cursor, end);
                entry.length = number(cursor, end);
                // Counted before each push, so m_entries never exceeds ChmLimits::maxObjects.
                if (m_entries.size() >= static_cast<std::size_t>(ChmLimits::maxObjects))
                    fail(QStringLiteral("the directory lists too many objects"));
                m_entries.push_back(std::move(entry));
            }
        } else if (marker(at, "PMGI")) {
            m_kinds[chunk] = Kind::Index;
            const quint64 end = entriesEnd(at, kIndexHeaderBytes);
            for (quint64 cursor = at + kIndexHeaderBytes; cursor < end;) {
                // The name of an index entry is only skipped; its chunk number is what the tree
                // check needs.
                name(cursor, end);
                const quint64 page = number(cursor, end);
                if (page >= m_chunkCount)
                    fail(QStringLiteral("an index chunk points outside the directory"));
                m_children[chunk].push_back(page);
            }
        }
    }

    // Where a chunk's entries end: before its free space (and quick-reference area).
    quint64 entriesEnd(quint64 at, quint64 headerBytes) const
    {
        // The free-space count sits at offset 4 of both chunk kinds. Capping it keeps end at or
        // after the header. For example, 0x1000-byte chunks with 0x200 free end their entries at
        // 0xE00.
        const quint64 free = u32(at + 4);
        if (free > m_chunkBytes - headerBytes)
            fail(QStringLiteral("a directory chunk has more free space than room"));
        return at + m_chunkBytes - free;
    }

    // The listing chunks from the head on, each once, up to the end mark.
    void checkListingChain() const
    {
        std::vector<bool> seen(m_chunkCount, false);
        // Each m_next value was checked to be -1 or a chunk, so the walk indexes safely. seen
        // stops it after at most m_chunkCount steps.
        for (qint32 page = m_indexHead; page != -1; page = m_next[page]) {
            if (m_kinds[page] != Kind::Listing)
                fail(QStringLiteral("the chain of listing chunks leads to another kind of chunk"));
            if (seen[page])
                fail(QStringLiteral("the chain of listing chunks loops"));
            seen[page] = true;
        }
    }

    // The index chunks reachable from the root form a tree without loops.
    void checkIndexTree() const
    {
        // Open marks the chunks on the current path, so reaching one again is a loop. A Done chunk
        // reached from a second parent is allowed.
        enum class Mark { New, Open, Done };
        std::vector<Mark> marks(m_chunkCount, Mark::New);
        // Depth-first with an explicit stack: (chunk, next child to visit).
        const std::vector<quint64> none;
        std::vector<std::pair<quint64, std::size_t>> stack{{static_cast<quint64>(m_indexRoot), 0}};
        marks[m_indexRoot] = Mark::Open;
        while (!stack.empty()) {
            auto &[chunk, child] = stack.back();
            // Listing chunks are leaves, and so is a root that is one.
            const std::vector<quint64> &children = m_kinds[chunk] == Kind::Index ? m_children[chunk] : none;
            if (child == children.size()) {
                marks[chunk] = Mark::Done;
                stack.pop_back();
                continue;
            }
            // child is advanced before emplace_back, because the push can move the stack's
            // elements.
            const quint64 next = children[child++];
            if (marks[next] == Mark::Open)
                fail(QStringLiteral("the directory's index loops"));
            if (marks[next] == Mark::New) {
                marks[next] = Mark::Open;
                stack.emplace_back(next, 0);
            }
        }
    }

    // Every object of section 0 lies inside the file; other sections are unknown.
    void checkPlaces() const
    {
        for (const Entry &entry : m_entries) {
            if (entry.section > 1)
                fail(QStringLiteral("an object names an unknown section"));
            // readHeaders kept m_dataOffset at or below m_size, so the subtraction cannot wrap.
            if (entry.section == 0 && !within(entry.start, entry.length, m_size - m_dataOffset))
                fail(QStringLiteral("an object lies outside the file"));
        }
    }

    // The entry of an internal object; chmlib finds names in any letter case.
    const Entry *find(const char *objectName) const
    {
        const Entry *found = nullptr;
        for (const Entry &entry : m_entries) {
            if (entry.name.compare(objectName, Qt::CaseInsensitive) != 0)
                continue;
            // The name that chmlib would pick would be ambiguous, so a duplicate is a fault.
            if (found)
                fail(QStringLiteral("an internal object is listed twice"));
            found = &entry;
        }
        return found;
    }

    quint64 dataAt(const Entry &entry) const { return m_dataOffset + entry.start; }

    // chmlib turns compression off unless the three objects of section 1 are in section 0
    // and the reset table reads; from then on it divides by and allocates from their values.
    void checkCompression() const
    {
        const Entry *resetTable = find(kResetTableName);
        const Entry *content = find(kContentName);
        const Entry *control = find(kControlDataName);
        // If compression is not set up, there is nothing more to check, and section 1 objects go
        // unread.
        if (!resetTable || !content || !control || resetTable->section != 0 || content->section != 0
            || control->section != 0)
            return;
        // Only a version 2 reset table is checked further.
        if (resetTable->length < kResetTableBytes || u32(dataAt(*resetTable)) != 2)
            return;

        if (control->length > kMaxControlDataBytes || control->length < kControlDataBytes)
            fail(QStringLiteral("bad compression control data"));
        const quint64 at = dataAt(*control);
        quint32 resetInterval = u32(at + 0x0C);
        quint32 windowSize = u32(at + 0x10);
        const quint32 windowsPerReset = u32(at + 0x14);
        // In control-data version 2 the interval and the window count 32 KiB units, so a value of
        // 2 means 0x10000 bytes.
        if (u32(at + 0x08) == 2) {
            resetInterval *= 0x8000;
            windowSize *= 0x8000;
        }
        const bool powerOfTwo = windowSize != 0 && (windowSize & (windowSize - 1)) == 0;
        // The window is a power of two from 32 KiB to 2 MiB, and the interval is a whole number of
        // half windows. For example, a window of 0x10000 allows an interval of 0x10000 (2 halves).
        if (!marker(at + 4, "LZXC") || !powerOfTwo || windowSize < (1u << 15) || windowSize > (1u << 21)
            || resetInterval == 0 || resetInterval % (windowSize / 2) != 0)
            fail(QStringLiteral("bad compression control data"));
        // chmlib's count of frames between resets, in its own 32-bit arithmetic.
        if (static_cast<quint32>(resetInterval / (windowSize / 2) * windowsPerReset) == 0)
            fail(QStringLiteral("bad compression reset interval"));

        const quint64 table = dataAt(*resetTable);
        // The reset table's fields: frame count at 4, the offset of the frame table at 12, then
        // the uncompressed size, the compressed size and the frame size.
        const quint64 frameCount = u32(table + 4);
        const quint64 tableOffset = u32(table + 12);
        const quint64 uncompressed = u64(table + 16);
        const quint64 compressed = u64(table + 24);
        const quint64 frameBytes = u64(table + 32);
        // Capping frameCount keeps frameCount * 8 and frameCount * kFrameBytes from overflowing.
        // For example, 3 frames allow up to 0x18000 uncompressed bytes.
        if (frameBytes != kFrameBytes || frameCount == 0
            || frameCount > static_cast<quint64>(ChmLimits::maxUncompressedBytes) / kFrameBytes
            || !within(tableOffset, frameCount * 8, resetTable->length) || uncompressed > frameCount * kFrameBytes
            || compressed > content->length)
            fail(QStringLiteral("bad compression reset table"));
        quint64 previous = 0;
        // Each frame's compressed span must not go backwards and must fit chmlib's buffer of
        // 0x8000 + 6144 = 38912 bytes. The last frame ends at the compressed total.
        for (quint64 frame = 0; frame < frameCount; ++frame) {
            const quint64 start = u64(table + tableOffset + frame * 8);
            const quint64 end = frame + 1 < frameCount ? u64(table + tableOffset + frame * 8 + 8) : compressed;
            if (start < previous || end < start || end > compressed || end - start > kFrameBytes + kFrameSlackBytes)
                fail(QStringLiteral("bad compressed frame"));
            previous = start;
        }
        for (const Entry &entry : m_entries) {
            // Section 1 positions count in the uncompressed stream.
            if (entry.section == 1 && !within(entry.start, entry.length, uncompressed))
                fail(QStringLiteral("an object lies outside the compressed section"));
        }
    }

    enum class Kind { Other, Listing, Index };

    QByteArrayView m_file;
    quint64 m_size;
    quint64 m_dataOffset = 0;
    quint64 m_chunkStart = 0;
    quint64 m_chunkBytes = 0;
    quint64 m_chunkCount = 0;
    qint32 m_indexHead = -1;
    qint32 m_indexRoot = -1;
    std::vector<Kind> m_kinds;
    // The successor listing chunk for each chunk, or -1.
    std::vector<qint32> m_next;
    // The child chunk numbers of each index chunk.
    std::vector<std::vector<quint64>> m_children;
    std::vector<Entry> m_entries;
};

} // namespace

// Empty when the layout holds up, otherwise a description of the first fault found.
QString chmLayoutFault(QByteArrayView file)
{
    // The size is checked before any parsing, so Layout never walks an oversized file.
    if (file.size() > ChmLimits::maxFileBytes)
        return QStringLiteral("the file is larger than a help file can be");
    try {
        Layout(file).check();
    } catch (const Fault &fault) {
        return fault.text;
    }
    return {};
}
