// SPDX-License-Identifier: MIT
// A damaged or oversized help file is refused before chmlib reads it, and a table of
// contents is kept within its depth and entry limits. Each damage below made chmlib
// divide by zero, read past its buffers, allocate gigabytes or loop for ever.
#include "helpviewer/chmfile.h"
#include "helpviewer/chmlayout.h"
#include "helpviewer/helpsitemap.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

#ifndef KESTRUN_HELP_CORPUS
#error "KESTRUN_HELP_CORPUS must name the help file fuzzer's corpus folder"
#endif

namespace {

using Patch = std::function<bool(QByteArray &file)>;

// Assembles four bytes little-endian: the loop starts at the highest byte and shifts each earlier
// one in below it, so the bytes 01 02 00 00 give 0x201, that is 513. All four bytes from at on
// must lie inside data.
quint32 u32(const QByteArray &data, qsizetype at)
{
    quint32 value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | static_cast<uchar>(data[at + i]);
    return value;
}

// Writes value low byte first, the same order u32 reads, so setU32 followed by u32 at the same
// place returns the value written.
void setU32(QByteArray &data, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        data[at + i] = static_cast<char>(value >> (8 * i));
}

// The low 32 bits go to at and the high 32 bits to at + 4; for 0xFFFFFFFF the second word is zero.
void setU64(QByteArray &data, qsizetype at, quint64 value)
{
    setU32(data, at, static_cast<quint32>(value));
    setU32(data, at + 4, static_cast<quint32>(value >> 32));
}

// Where the directory header ("ITSP") and the first listing chunk ("PMGL") start.
qsizetype directoryAt(const QByteArray &file)
{
    // Only the low four bytes of the header field at 0x48 are read, though u64At elsewhere writes
    // all eight.
    return static_cast<qsizetype>(u32(file, 0x48));
}

qsizetype firstChunkAt(const QByteArray &file)
{
    // The first chunk is taken to begin a fixed 0x54 bytes after the directory's start.
    return directoryAt(file) + 0x54;
}

// The file offset of an internal object, found through its directory entry: the name,
// then the section, the offset and the length as 7-bit numbers.
qsizetype objectAt(const QByteArray &file, const char *name)
{
    // indexOf finds the first place the name occurs anywhere in the file, so the name must not
    // appear earlier than its directory entry.
    qsizetype at = file.indexOf(name);
    if (at < 0)
        return -1;
    // Skips past the name to the three numbers that follow it.
    at += qsizetype(qstrlen(name));
    quint64 numbers[3] = {};
    // Each number is made of 7-bit groups, most significant first, and a set high bit means
    // another byte follows. The bytes 0x81 0x00 give (1 << 7) | 0, that is 128.
    for (quint64 &number : numbers) {
        uchar byte;
        do {
            byte = static_cast<uchar>(file[at++]);
            number = number << 7 | (byte & 0x7F);
        } while (byte & 0x80);
    }
    // Byte 4 holds the file version. Version 3 takes the data offset from the field at 0x58; any
    // other version adds the fields at 0x48 and 0x50.
    const quint64 dataOffset = file[4] == 3 ? u32(file, 0x58) : u32(file, 0x48) + u32(file, 0x50);
    // numbers[0] is the section and numbers[1] the offset within it. Only section 0 gets a file
    // offset; any other section gives -1, which atField treats as a missing field.
    return numbers[0] == 0 ? qsizetype(dataOffset + numbers[1]) : -1;
}

qsizetype controlDataAt(const QByteArray &file)
{
    // Relies on the "LZXC" signature standing 4 bytes into the control data. When it is absent,
    // indexOf gives -1 and the result is -5, which is still negative, so atField refuses the
    // patch.
    return file.indexOf("LZXC") - 4;
}

qsizetype resetTableAt(const QByteArray &file)
{
    return objectAt(file, "{7FC28940-9D31-11D0-9B27-00A0C91E9C7C}/InstanceData/ResetTable");
}

// The base is looked up when the patch runs, on the copy being damaged. A negative base makes the
// patch return false and write nothing.
Patch atField(std::function<qsizetype(const QByteArray &)> base, qsizetype offset, std::function<void(QByteArray &, qsizetype)> write)
{
    return [=](QByteArray &file) {
        const qsizetype at = base(file);
        if (at < 0)
            return false;
        write(file, at + offset);
        return true;
    };
}

Patch u32At(std::function<qsizetype(const QByteArray &)> base, qsizetype offset, quint32 value)
{
    return atField(std::move(base), offset, [value](QByteArray &file, qsizetype at) { setU32(file, at, value); });
}

Patch u64At(std::function<qsizetype(const QByteArray &)> base, qsizetype offset, quint64 value)
{
    return atField(std::move(base), offset, [value](QByteArray &file, qsizetype at) { setU64(file, at, value); });
}

// The first listing chunk turned into an index chunk whose one entry points at itself.
bool indexChunkPointingAtItself(QByteArray &file)
{
    // The chunk size is read from the directory header, before the first chunk's signature is
    // overwritten.
    const qsizetype at = firstChunkAt(file);
    const quint32 chunkBytes = u32(file, directoryAt(file) + 0x10);
    const QByteArray entry("\x01/\x00", 3); // name "/", then page 0
    file.replace(at, 4, "PMGI");
    // The free space fills the rest of the chunk after its 8-byte header and the 3-byte entry. A
    // 4096-byte chunk gets 4096 - 8 - 3 = 4085.
    setU32(file, at + 4, chunkBytes - 8 - quint32(entry.size()));
    file.replace(at + 8, entry.size(), entry);
    // The index root is made page 0, the chunk just rewritten, and its one entry also leads to
    // page 0, so every lookup comes back to the same chunk.
    setU32(file, directoryAt(file) + 0x1C, 0); // the index root
    return true;
}

// The table of contents of the given depth, one entry on each level.
QString nestedContents(int depth)
{
    // Lists are opened and never closed, one entry inside each. One level's markup is 74
    // characters, so reserving 80 per level lets 200,000 levels be appended without growing the
    // string again.
    QString html;
    html.reserve(qsizetype(depth) * 80);
    for (int level = 0; level < depth; ++level)
        html += QStringLiteral("<UL><LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"x\"></OBJECT>");
    return html;
}

} // namespace

class TestHelpFileLimits : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void soundFileOpens();
    void damagedFileIsRefused_data();
    void damagedFileIsRefused();
    void fileLargerThanTheLimitIsRefused();
    void contentsStayWithinTheirLimits_data();
    void contentsStayWithinTheirLimits();

private:
    // The sound sample's bytes. Each damage row patches its own copy, so rows cannot affect one
    // another.
    QByteArray m_sound;
    QTemporaryDir m_dir;
};

void TestHelpFileLimits::initTestCase()
{
    // The corpus folder is fixed when the test is built through KESTRUN_HELP_CORPUS.
    QFile file(QStringLiteral(KESTRUN_HELP_CORPUS "/small_help_file.chm"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    m_sound = file.readAll();
    QVERIFY(m_dir.isValid());
}

void TestHelpFileLimits::soundFileOpens()
{
    // An empty fault string means the layout check finds nothing wrong.
    QCOMPARE(chmLayoutFault(m_sound), QString());
    const auto file = ChmFile::open(QStringLiteral(KESTRUN_HELP_CORPUS "/small_help_file.chm"));
    QVERIFY(file);
    QCOMPARE(file->defaultTopic(), QStringLiteral("/a.html"));
    QVERIFY(file->read(QStringLiteral("/b.html")));
}

void TestHelpFileLimits::damagedFileIsRefused_data()
{
    QTest::addColumn<Patch>("patch");
    QTest::addColumn<QString>("fault");

    // The ITSF header starts at offset 0. The other two bases are found again in each damaged
    // copy.
    const auto itsf = [](const QByteArray &) { return qsizetype(0); };
    const auto itsp = [](const QByteArray &file) { return directoryAt(file); };
    const auto listing = [](const QByteArray &file) { return firstChunkAt(file); };

    // Each row names the field to overwrite, as a base finder and an offset from it, and the exact
    // fault text chmLayoutFault must give for it.
    QTest::newRow("control data with no windows per reset (division by zero)")
        << u32At(controlDataAt, 0x14, 0) << QStringLiteral("bad compression reset interval");
    QTest::newRow("control data with a window of no bytes (division by zero)")
        << u32At(controlDataAt, 0x10, 0) << QStringLiteral("bad compression control data");
    QTest::newRow("control data with a window the decoder cannot make (null decoder)")
        << u32At(controlDataAt, 0x10, 0x100) << QStringLiteral("bad compression control data");
    QTest::newRow("reset table with frames of no bytes (division by zero)")
        << u64At(resetTableAt, 32, 0) << QStringLiteral("bad compression reset table");
    QTest::newRow("reset table with 4 GiB frames (huge allocation)")
        << u64At(resetTableAt, 32, 0xFFFFFFFFull) << QStringLiteral("bad compression reset table");
    QTest::newRow("reset table with no frames")
        << u32At(resetTableAt, 4, 0) << QStringLiteral("bad compression reset table");
    // 1u << 20 is 1,048,576 bytes, far more than the sample's compressed content.
    QTest::newRow("compressed section longer than its content (reads past chmlib's buffer)")
        << u64At(resetTableAt, 24, 1u << 20) << QStringLiteral("bad compression reset table");
    QTest::newRow("directory chunk of 4 GiB (huge allocation)")
        << u32At(itsp, 0x10, 0xFFFFFFFF) << QStringLiteral("bad directory chunk size");
    // With its next-chunk field set to 0, the first chunk names itself as its successor.
    QTest::newRow("listing chunk that follows itself (endless listing, growing memory)")
        << u32At(listing, 0x10, 0) << QStringLiteral("the chain of listing chunks loops");
    QTest::newRow("listing chunk pointing outside the directory")
        << u32At(listing, 0x10, 1000) << QStringLiteral("a listing chunk points outside the directory");
    QTest::newRow("free space larger than the chunk (reads past the chunk)")
        << u32At(listing, 4, 0x7FFFFFFF) << QStringLiteral("a directory chunk has more free space than room");
    QTest::newRow("entries running into the quick-reference area")
        << u32At(listing, 4, 0) << QStringLiteral("a directory entry has a bad name length");
    QTest::newRow("index chunk pointing at itself (endless lookup)")
        << Patch(indexChunkPointingAtItself) << QStringLiteral("the directory's index loops");
    // 1u << 30 puts the directory at 1 GiB, beyond the end of the small sample.
    QTest::newRow("directory beyond the end of the file")
        << u64At(itsf, 0x48, 1u << 30) << QStringLiteral("the directory lies outside the file");
    QTest::newRow("unknown file version") << u32At(itsf, 4, 4) << QStringLiteral("unknown ITSF version");
    QTest::newRow("cut short") << Patch([](QByteArray &file) {
        // Dropping the last 100 bytes leaves objects that the directory places past the new end of
        // the file.
        file.truncate(file.size() - 100);
        return true;
    }) << QStringLiteral("an object lies outside the file");
}

void TestHelpFileLimits::damagedFileIsRefused()
{
    QFETCH(Patch, patch);
    QFETCH(QString, fault);

    QByteArray damaged = m_sound;
    // Fails when the sample has no such field, for instance no "LZXC" signature or no reset table
    // in section 0.
    QVERIFY2(patch(damaged), "the sample file lacks the field to damage");
    QCOMPARE(chmLayoutFault(damaged), fault);

    // ChmFile refuses it, so chmlib never reads it.
    const QString path = m_dir.filePath(QStringLiteral("damaged.chm"));
    // The same path is reused for every row, and Truncate removes the bytes a longer earlier row
    // left behind.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(damaged), damaged.size());
    file.close();
    QVERIFY(!ChmFile::open(path));
}

// A sound help file with zeros after it up to the limit opens; one byte more and it is
// refused before chmlib or the reader allocate for it (the file is sparse: no disk used).
void TestHelpFileLimits::fileLargerThanTheLimitIsRefused()
{
    const QString path = m_dir.filePath(QStringLiteral("large.chm"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(m_sound), m_sound.size());
    // resize pads with zeros up to exactly the limit, so the sound header stays at the front of
    // the file.
    QVERIFY(file.resize(ChmLimits::maxFileBytes));
    file.close();
    QVERIFY(ChmFile::open(path));

    // Resizing a closed QFile works through its file name.
    QVERIFY(file.resize(ChmLimits::maxFileBytes + 1));
    QVERIFY(!ChmFile::open(path));
}

void TestHelpFileLimits::contentsStayWithinTheirLimits_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("entries");

    // Both the depth and the entry count are clamped, since every level adds one entry.
    QTest::newRow("200,000 nested lists (overflowed the stack)")
        << nestedContents(200'000) << HelpSitemapLimits::maxDepth << HelpSitemapLimits::maxEntries;
    // With one entry per level, a tree exactly at the depth limit has maxDepth entries.
    QTest::newRow("nesting just at the limit") << nestedContents(HelpSitemapLimits::maxDepth)
                                               << HelpSitemapLimits::maxDepth << HelpSitemapLimits::maxDepth;
    // The entry one level too deep is kept, but at the deepest allowed level, so the depth stays
    // at maxDepth while the count rises by one.
    QTest::newRow("one level deeper adds to the deepest level")
        << nestedContents(HelpSitemapLimits::maxDepth + 1) << HelpSitemapLimits::maxDepth
        << HelpSitemapLimits::maxDepth + 1;
    QString flat = QStringLiteral("<UL>");
    // Ten siblings more than allowed, all on one level; only maxEntries are kept and the depth is
    // 1.
    for (int i = 0; i < HelpSitemapLimits::maxEntries + 10; ++i)
        flat += QStringLiteral("<LI><OBJECT type=\"text/sitemap\"><param name=\"Name\" value=\"x\"></OBJECT>");
    QTest::newRow("more entries than the limit") << flat << 1 << HelpSitemapLimits::maxEntries;
}

void TestHelpFileLimits::contentsStayWithinTheirLimits()
{
    QFETCH(QString, html);
    QFETCH(int, depth);
    QFETCH(int, entries);

    const std::vector<HelpSitemapEntry> tree = parseHelpSitemap(html);
    const HelpSitemapStats stats = helpSitemapStats(tree);
    QCOMPARE(stats.depth, depth);
    QCOMPARE(stats.entries, entries);
}

QTEST_APPLESS_MAIN(TestHelpFileLimits)
#include "tst_helpfilelimits.moc"
