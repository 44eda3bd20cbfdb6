// The sorted list's collation and the prefix search behind LB_FINDSTRING.
#include "win/controls/listbox_order.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win::controls::listbox::CompareItems;
using win::controls::listbox::FindPrefix;
using win::controls::listbox::SortedInsertPosition;

// Inserts the strings one at a time, each at the position found in the list sorted so far, as a
// sorted list box would take them. Strings that compare equal therefore end up in the order in
// which they were added.
std::vector<std::string> SortedByInsertion(const std::vector<std::string>& added) {
  std::vector<std::string> items;
  for (const std::string& s : added)
    items.insert(items.begin() + static_cast<long>(SortedInsertPosition(items, s)), s);
  return items;
}

TEST(ListBoxOrder, SortsAsTheWindowsListDoesNotAsBytes) {
  struct Case {
    const char* what;
    std::vector<std::string> added, expected;
  };
  // With the hyphen passed over, "co-ed" compares as "coed" and follows "coat", while byte order
  // would put it first. Likewise "s\xDFu" counts as "sssu", which falls between "ssa" and "sst".
  const Case cases[] = {
      {"case is ignored", {"Banana", "apple", "Cherry"}, {"apple", "Banana", "Cherry"}},
      {"symbols, then digits, then letters",
       {"b", "{x", "2x", "a", "_a"},
       {"_a", "{x", "2x", "a", "b"}},
      {"accented letters sort with their base letter",
       {"ezra", "\xE9zard", "eyes"},
       {"eyes", "\xE9zard", "ezra"}},
      {"a hyphen counts only on a tie", {"coat", "co-ed"}, {"coat", "co-ed"}},
      {"a shorter name comes first", {"PUZ2", "PUZ.1", "PUZ"}, {"PUZ", "PUZ.1", "PUZ2"}},
      {"sharp s sorts as ss", {"sst", "s\xDFu", "ssa"}, {"ssa", "s\xDFu", "sst"}},
  };
  for (const Case& c : cases) EXPECT_EQ(SortedByInsertion(c.added), c.expected) << c.what;
}

TEST(ListBoxOrder, EqualStringsKeepTheOrderTheyCameIn) {
  EXPECT_EQ(CompareItems("abc", "ABC"), 0);
  // "ABC" arrives last but lands at index 1, behind its equal "abc" and ahead of "x".
  EXPECT_EQ(SortedByInsertion({"abc", "x", "ABC"}), (std::vector<std::string>{"abc", "ABC", "x"}));
  EXPECT_EQ(SortedByInsertion({"ABC", "abc"}), (std::vector<std::string>{"ABC", "abc"}));
  EXPECT_LT(CompareItems("e", "\xE9"), 0);  // the accent breaks the tie
}

TEST(ListBoxOrder, FindPrefixSearchesOnFromTheStartItemAndWraps) {
  const std::vector<std::string> items = {"apple", "Banana", "band", "cherry"};
  struct Case {
    int after;
    const char* prefix;
    int expected;
  };
  // The search begins at after + 1: from 2 it tries "cherry", wraps to "apple" and finds "Banana"
  // at 1. An after past the end, such as 10, starts from the top.
  const Case cases[] = {
      {-1, "ban", 1}, {1, "ban", 2}, {2, "ban", 1}, {-1, "BAND", 2},        {-1, "x", -1},
      {-1, "", 0},    {3, "", 0},    {10, "ch", 3}, {-1, "applesauce", -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FindPrefix(items, c.after, c.prefix), c.expected)
        << "after " << c.after << " prefix '" << c.prefix << "'";
  // An empty prefix matches whatever item comes first, so only the lack of items gives -1 here.
  EXPECT_EQ(FindPrefix({}, -1, ""), -1);
}

}  // namespace
