// SPDX-License-Identifier: MIT
// The child of the killed-import tests. `importer PROJECT COUNT` adds COUNT daily entries
// after the project's last one in one change, as an import does; `importer PROJECT COUNT
// new` makes the project from a file of COUNT entries, as the first import does.
#include "core/isodatetime.h"
#include "store/projectfile.h"
#include "store/projectimport.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string noteOf(int i)
{
    return "Imported shift " + std::to_string(i) + ", with a note long enough to fill the pages";
}

// 1 May 2024 at KP 10.5 and field joint 1040 after 40 joints, then joints alone.
std::string entriesCsv(int count)
{
    std::string csv = "date,time,kp,field_joint,joints,hours_worked,hours_lost,loss_reason,note\n";
    const kestrun::DateTime first = *kestrun::parseIsoDate("2024-05-01");
    for (int i = 0; i < count; ++i)
        csv += kestrun::formatIsoDate(first + i) + ",18:00," + (i == 0 ? "10.5,1040," : ",,")
               + std::to_string(40 + i % 7) + ",,,,\"" + noteOf(i) + "\"\n";
    return csv;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "new"))
        return 2;
    const int count = std::atoi(argv[2]);
    if (argc == 4) {
        const std::string csv = entriesCsv(count);
        std::puts("importing");
        std::fflush(stdout);
        kestrun::createFromEntries(argv[1], csv, 12.5, kestrun::LayingDirection::Increasing);
        std::puts("done");
        return 0;
    }
    kestrun::ProjectFile project = kestrun::ProjectFile::open(argv[1]);
    const kestrun::RowId crew = project.firstCrew().id;
    const auto stored = project.entries(crew);
    std::vector<kestrun::ProgressEntry> entries;
    kestrun::ProgressEntry next = stored.back().entry;
    for (int i = 0; i < count; ++i) {
        next.date += 1;
        next.kp.reset();
        next.fieldJoint.reset();
        next.joints = 40 + i % 7;
        next.note = noteOf(i);
        entries.push_back(next);
    }
    std::puts("importing");
    std::fflush(stdout);
    project.addEntries(crew, entries);
    std::puts("done");
    return 0;
}
