// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArrayView>
#include <QString>

#include <cstdint>

// What the help window reads from a help file at most. A help file holds a few dozen
// small topics; anything far beyond that is damage, refused before it costs memory.
namespace ChmLimits {
inline constexpr std::int64_t maxFileBytes = 64 * 1024 * 1024;
inline constexpr std::int64_t maxObjectBytes = 16 * 1024 * 1024;
inline constexpr std::int64_t maxUncompressedBytes = 256 * 1024 * 1024;
inline constexpr int maxObjects = 100'000;
inline constexpr int maxContextNumbers = 10'000;
} // namespace ChmLimits

// Checks a compiled help file's structure before chmlib reads it. chmlib takes every
// number in the file on trust: directory chunks that point at each other loop for ever,
// entry lengths and free-space counts run past its buffers, and the compression's
// control data and reset table feed divisions and buffer sizes. The check walks the
// same structure with bounds: the headers, every directory chunk and entry, the chain
// of listing chunks and the index tree (no loops), the place of every object inside the
// file or the compressed section, and the compression's parameters and block table.
// Returns an empty text for a file chmlib can read safely, else what is wrong.
QString chmLayoutFault(QByteArrayView file);
