// The web player's files (convert/web/), compiled into the tool at build
// time by convert/web/embed.cmake.
#pragma once

#include <string_view>

namespace convert::web {

// The page with its @NAME@ places for the exporter to fill.
std::string_view PageTemplate();
std::string_view Style();
std::string_view Script();
// The SHA-256 sums of Style() and Script() as 64 hex digits, for the page's
// Content-Security-Policy, which lets only this style and script run.
std::string_view StyleSha256();
std::string_view ScriptSha256();

}  // namespace convert::web
