# The web player's page, style and script go into tessary-convert as byte
# arrays made at build time, so that the sources stay readable files here
# and the tool needs nothing beside itself at run time.
#
# tessary_web_player_source(<var>) adds the rule that writes the generated
# C++ source and sets <var> to its path, for a target's sources. Run as a
# script (cmake -P) the file writes that source itself.

set(TESSARY_WEB_ASSETS player.html player.css player.js)

if(CMAKE_SCRIPT_MODE_FILE)
  # -DWEB_DIR=<this folder> -DOUT=<generated .cpp>
  set(text "// Made by convert/web/embed.cmake from the files of convert/web/.\n")
  string(APPEND text "#include \"convert/html_assets.h\"\n\nnamespace convert::web {\n\nnamespace {\n")
  foreach(asset ${TESSARY_WEB_ASSETS})
    string(MAKE_C_IDENTIFIER ${asset} name)
    file(READ ${WEB_DIR}/${asset} hex HEX)
    string(LENGTH "${hex}" digits)
    math(EXPR bytes "${digits} / 2")
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," hex "${hex}")
    string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" hex "${hex}")
    string(APPEND text "const unsigned char ${name}[${bytes} + 1] = {\n${hex}0};\n")
  endforeach()
  string(APPEND text "\nstd::string_view View(const unsigned char* bytes, size_t size) {\n"
    "  return std::string_view(reinterpret_cast<const char*>(bytes), size);\n}\n\n}  // namespace\n\n")
  string(APPEND text "std::string_view PageTemplate() { return View(player_html, sizeof player_html - 1); }\n")
  string(APPEND text "std::string_view Style() { return View(player_css, sizeof player_css - 1); }\n")
  string(APPEND text "std::string_view Script() { return View(player_js, sizeof player_js - 1); }\n")
  file(SHA256 ${WEB_DIR}/player.css css_sum)
  file(SHA256 ${WEB_DIR}/player.js js_sum)
  string(APPEND text "std::string_view StyleSha256() { return \"${css_sum}\"; }\n")
  string(APPEND text "std::string_view ScriptSha256() { return \"${js_sum}\"; }\n")
  string(APPEND text "\n}  // namespace convert::web\n")
  file(WRITE ${OUT} "${text}")
  return()
endif()

set(TESSARY_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})

function(tessary_web_player_source var)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/web_player_assets.cpp)
  set(inputs "")
  foreach(asset ${TESSARY_WEB_ASSETS})
    list(APPEND inputs ${TESSARY_WEB_DIR}/${asset})
  endforeach()
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DWEB_DIR=${TESSARY_WEB_DIR} -DOUT=${out} -P ${TESSARY_WEB_DIR}/embed.cmake
    DEPENDS ${inputs} ${TESSARY_WEB_DIR}/embed.cmake VERBATIM)
  set(${var} ${out} PARENT_SCOPE)
endfunction()
