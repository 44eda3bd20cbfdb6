// A web page that plays a puzzle in the browser: one HTML file with its
// style, script and puzzle inside, which fetches nothing.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "convert/mapping.h"

namespace convert {

// Writes the page of a puzzle whose every square has its letter. The
// solver's grid of a solution in progress is not written (named in
// *losses): the page starts empty for each of its solvers and keeps their
// progress in their own browser. False with a message for empty squares or
// a text the page cannot show.
bool WriteHtml(const Crossword& crossword, std::string* out, Losses* losses, std::string* error);

// Text made safe for HTML, in an element or in a quoted attribute.
std::string HtmlEscaped(std::string_view utf8);

// The answers of the white squares, row by row, as the page carries them:
// each character's code XORed with the next number of a xorshift32 stream
// seeded with `seed`, in four hex digits. This keeps the answers out of
// sight in the page's source, not away from a reader who wants them.
std::string ScrambledAnswers(const std::u32string& answers, uint32_t seed);

}  // namespace convert
