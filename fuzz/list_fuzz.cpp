// The list files puzzlist.txt and solvlist.txt: records, names, appending,
// removing and new solution names; for a share of inputs the list is
// rewritten through the data directory's writer and read back.
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "files/data_files.h"
#include "files/format.h"
#include "fuzz/fuzz_files.h"
#include "win/windows.h"

using fuzz::Check;

// ListRecords gives the raw records and ListNames the names taken from them, and the later steps
// check each change against one or the other: removal by name against the names, removal by base
// and new solution numbers against the records.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string file(reinterpret_cast<const char*>(data), size);
  const std::vector<std::string> records = ListRecords(file);
  // The division rounds down, so a last piece shorter than NameFieldSize is no record, and an
  // empty input has none.
  Check(records.size() == size / NameFieldSize, "every whole record");
  const std::vector<std::string> names = ListNames(file);
  for (const std::string& name : names) Check(IsSafeFileName(name.c_str()), "safe names only");

  std::string appended;
  Check(AppendListRecord(file, "NEW.TXT", &appended) == FormatError::None, "appended");
  // A list that already holds NEW.TXT is expected to hold it once more. Where the input ends in a
  // piece of a record, the new name must still come out as a record of its own.
  std::vector<std::string> expected = names;
  expected.push_back("NEW.TXT");
  Check(ListNames(appended) == expected, "the new name comes last");

  if (!names.empty()) {
    int16_t removed = 0;
    const std::string without = ListWithout(file, names.front().c_str(), &removed);
    // At least one, not exactly one: a name the list repeats must go in every place.
    Check(removed >= 1, "the name was removed");
    for (const std::string& name : ListNames(without)) Check(name != names.front(), "all of it");
    const std::string withoutBase = ListWithoutBase(file, names.front().c_str(), &removed);
    // The sum comes out only if removed is set afresh by this call; the count left by ListWithout
    // would make it too large.
    Check(ListRecords(withoutBase).size() + static_cast<size_t>(removed) == records.size(),
          "records removed by base are counted");
    char solution[NameFieldSize];
    if (NewSolutionName(names.front().c_str(), records, solution) == FormatError::None) {
      const std::string base(NameBase(names.front()));
      const int16_t number = SolutionNumberFor(solution, base);
      Check(number >= 1, "a numbered solution");
      // The search goes over the records, not the names, so a number held by a record that
      // ListNames leaves out is also taken.
      for (const std::string& record : records)
        Check(SolutionNumberFor(record, base) != number, "a number no record has");
    }
  }

  if (fuzz::ThroughFile(data, size)) {
    fuzz::WriteFile(PuzzleListName, file);
    std::string read;
    if (ReadListForChange(PuzzleListName, &read)) {
      Check(read == file, "read as written");
      Check(WriteDataFile(PuzzleListName, appended) == TRUE, "rewritten");
      Check(ReadListForChange(PuzzleListName, &read) && read == appended, "rewritten whole");
      Check(!DataFileExists(PuzzleListTemp), "no temporary file left");
    }
  }
  return 0;
}
