// SPDX-License-Identifier: MIT
// The child of the killed-import test: adds COUNT daily entries after the project's last
// one in one change, as an import does, and says when it has begun.
#include "store/projectfile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char *argv[])
{
    if (argc != 3)
        return 2;
    kestrun::ProjectFile project = kestrun::ProjectFile::open(argv[1]);
    const kestrun::RowId crew = project.firstCrew().id;
    const auto stored = project.entries(crew);
    const int count = std::atoi(argv[2]);
    std::vector<kestrun::ProgressEntry> entries;
    kestrun::ProgressEntry next = stored.back().entry;
    for (int i = 0; i < count; ++i) {
        next.date += 1;
        next.kp.reset();
        next.fieldJoint.reset();
        next.joints = 40 + i % 7;
        next.note = "Imported shift " + std::to_string(i) + ", with a note long enough to fill the pages";
        entries.push_back(next);
    }
    std::puts("importing");
    std::fflush(stdout);
    project.addEntries(crew, entries);
    std::puts("done");
    return 0;
}
