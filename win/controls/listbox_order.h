// How the list box orders and finds its strings: the case-insensitive
// collation of a sorted list, and the prefix search of LB_FINDSTRING.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace win::controls::listbox {

// Orders two Windows-1252 strings as a sorted list box does: letters ignore
// case and accents (accents only break ties), symbols come before digits and
// digits before letters, hyphens and apostrophes count only when all else is
// equal. Negative, zero or positive.
int CompareItems(std::string_view a, std::string_view b);

// Where a new string goes in a sorted list: after every item that does not
// order after it, so equal strings keep the order they were added in.
size_t SortedInsertPosition(const std::vector<std::string>& items, std::string_view text);

// Whether item begins with prefix, ignoring case.
bool BeginsWith(std::string_view item, std::string_view prefix);

// The first item after index `after` (-1: from the top) that begins with
// prefix, searching to the end and then from the top up to `after` itself.
// -1 when none does. An `after` outside the list searches from the top.
int FindPrefix(const std::vector<std::string>& items, int after, std::string_view prefix);

}  // namespace win::controls::listbox
